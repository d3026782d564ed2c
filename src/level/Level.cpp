#include "level/Level.h"

#include "crowd/Player.h"
#include "flow/GameManager.h"
#include "flow/PrefAndConst.h"
#include "input/InputManager.h"
#include "platform/core/Scene.h"

namespace scurry {

void Level::Fields(FieldVisitor& f) {
    Behaviour::Fields(f);
    f("spawnZone", spawnZone);
    f("currentRoadWidth", currentRoadWidth);
    f("roadBike", roadBike);
    f("roadCar", roadCar);
    f("roadTrain", roadTrain);
    f("roadBoat", roadBoat);
    f("terrePlein", terrePlein);
    f("RoadStart", RoadStart);
    f("RoadEnd", RoadEnd);
    f("allCheckpoints", allCheckpoints);
    f("lastCheckPoint", lastCheckPoint);
}

void Level::Validate(CheckReport&) const {}

void Level::Update() {
    if (inputNotinterupted && !InputManager::instance->mainInputDown) inputNotinterupted = false;
}

void Level::CreateRoad() {
    GameManager& game = *GameManager::instance;
    const Template& crowdTemplate = *PrefAndConst::instance->player;
    GameObject& crowd = GetScene()->Instantiate(crowdTemplate, game.trash.Get());
    game.currentPlayer = crowd.GetComponent<Player>();
}

void Level::CheckPointReached() {
    Player& crowd = *GameManager::instance->currentPlayer;
    if (!allCheckpoints.empty() && lastCheckPoint == allCheckpoints.back()) {
        crowd.ReachOtherSide();
        GameManager::instance->GameWin();
    }
    if (inputNotinterupted) PerfectRun();
    for (std::size_t i = 0; i < crowd.crowd.size(); ++i)
        crowd.crowd[i]->positionID = static_cast<int>(i);
}

void Level::LeavingCheckPoint() {
    inputNotinterupted = true;
}

void Level::PerfectRun() {}

}  // namespace scurry
