// The four record lists of an animated UI element. Declared apart from MagicUIElement so that the
// tween records, which name categories in their kill and launch lists, can hold them; reach it as
// MagicUIElement::Categorie.
#pragma once

#include "platform/core/Fields.h"

#include <span>
#include <string>

namespace scurry {

enum class MagicUIElementCategorie : int { Show = 0, Hide = 1, Idle = 2, Event = 3 };

inline std::span<const EnumEntry> EnumEntries(MagicUIElementCategorie) {
    static constexpr EnumEntry entries[] = {{"Show", 0}, {"Hide", 1}, {"Idle", 2}, {"Event", 3}};
    return entries;
}

/// "Show", "Hide", "Idle" or "Event": the first part of the category's tween ids. Any other
/// number is written as the number, as an enumeration names a value it does not declare: it
/// selects the show list, but names none of its tweens.
std::string CategorieName(MagicUIElementCategorie categorie);

}  // namespace scurry
