#include "level/Level.h"

#include "crowd/Player.h"
#include "flow/GameManager.h"
#include "flow/PrefAndConst.h"
#include "platform/core/Scene.h"

namespace scurry {

void Level::Fields(FieldVisitor& f) {
    Behaviour::Fields(f);
    f("currentRoadWidth", currentRoadWidth);
}

void Level::CreateRoad() {
    GameManager& game = *GameManager::instance;
    const Template& crowdTemplate = *PrefAndConst::instance->player;
    GameObject& crowd = GetScene()->Instantiate(crowdTemplate, game.trash.Get());
    game.currentPlayer = crowd.GetComponent<Player>();
}

}  // namespace scurry
