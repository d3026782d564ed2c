#include "ui/MagicUIElementCategorie.h"

namespace scurry {

std::string_view CategorieName(MagicUIElementCategorie categorie) {
    switch (categorie) {
        case MagicUIElementCategorie::Hide:
            return "Hide";
        case MagicUIElementCategorie::Idle:
            return "Idle";
        case MagicUIElementCategorie::Event:
            return "Event";
        case MagicUIElementCategorie::Show:
            break;
    }
    return "Show";
}

}  // namespace scurry
