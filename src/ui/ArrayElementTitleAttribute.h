// Titles the entries of a record list in the data tools' messages by one field of each entry:
// with the field "Name", the third entry of a list reads `entry 2 ("Pop in")` instead of a bare
// position. Naming entries is all it does.
#pragma once

#include "platform/core/Fields.h"

#include <cstddef>
#include <string>

namespace scurry {

class ArrayElementTitleAttribute {
  public:
    explicit ArrayElementTitleAttribute(std::string ElementTitleVar)
        : Varname(std::move(ElementTitleVar)) {}

    /// The field of each entry whose text titles it.
    std::string Varname;

    /// "entry N", followed by the entry's `Varname` text in quotes when it has one.
    template <HasFields T>
    std::string Title(const T& entry, std::size_t index) const {
        std::string title = "entry " + std::to_string(index);
        TitleFinder finder{Varname};
        // Field lists are walked through a non-const member; this walk only reads.
        const_cast<T&>(entry).Fields(finder);
        if (finder.found && !finder.found->empty()) title += " (\"" + *finder.found + "\")";
        return title;
    }

  private:
    struct TitleFinder : FieldVisitor {
        explicit TitleFinder(const std::string& wanted) : name(wanted) {}
        void Field(std::string_view fieldName, const FieldRef& field) override {
            if (fieldName == name && field.kind == FieldKind::String)
                found = static_cast<const std::string*>(field.value);
        }
        const std::string& name;
        const std::string* found = nullptr;
    };
};

}  // namespace scurry
