/*
 * Matches a binding's groups against a wanted list by walking one ';'-separated string inside the
 * other, on views into the original text.
 */
#include "platform/input/InputBinding.h"

namespace scurry {

namespace {

template <class Visit>
bool AnyGroup(std::string_view list, Visit visit) {
    while (!list.empty()) {
        const auto semicolon = list.find(';');
        const std::string_view group = list.substr(0, semicolon);
        // Empty pieces, as in "Touch;;", are skipped, so an empty list matches nothing.
        if (!group.empty() && visit(group)) return true;
        if (semicolon == std::string_view::npos) break;
        list.remove_prefix(semicolon + 1);
    }
    return false;
}

}  // namespace

bool InputBinding::InAnyGroup(std::string_view groupList) const {
    return AnyGroup(groupList, [this](std::string_view wanted) {
        return AnyGroup(groups, [wanted](std::string_view own) { return own == wanted; });
    });
}

}  // namespace scurry
