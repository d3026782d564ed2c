/*
 * Turns a category into the text that starts its tween ids and names it in log and check messages.
 */
#include "ui/MagicUIElementCategorie.h"

namespace scurry {

std::string CategorieName(MagicUIElementCategorie categorie) {
    switch (categorie) {
        case MagicUIElementCategorie::Show:
            return "Show";
        case MagicUIElementCategorie::Hide:
            return "Hide";
        case MagicUIElementCategorie::Idle:
            return "Idle";
        case MagicUIElementCategorie::Event:
            return "Event";
    }
    return std::to_string(static_cast<int>(categorie));
}

}  // namespace scurry
