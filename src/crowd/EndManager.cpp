#include "crowd/EndManager.h"

namespace scurry {

void EndManager::Initialiation() {
    numberArrived = -1;
    CharacterArriveOnBus();
}

void EndManager::LaunchEndAnimation(const std::vector<Ref<Character>>&) {}

void EndManager::CharacterArriveOnBus() {
    ++numberArrived;
}

}  // namespace scurry
