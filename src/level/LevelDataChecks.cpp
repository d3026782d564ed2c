#include "level/LevelDataChecks.h"

#include "crowd/Player.h"
#include "flow/GameManager.h"
#include "flow/PrefAndConst.h"
#include "level/LaneShares.h"
#include "level/Level.h"
#include "platform/path/BezierPathComponent.h"
#include "traffic/Car.h"
#include "traffic/Multiplier.h"
#include "traffic/TrainWarner.h"

#include <algorithm>
#include <string>
#include <vector>

namespace scurry {

namespace {

struct DrawnKind {
    const char* field;  // the Level field that holds the kind
    const Ref<RoadData>* kind;
    int entries;
};

std::string Quote(const std::string& name) {
    return "\"" + name + "\"";
}

/// The kinds a row's chance table can hold, with their entries (car and bike each get the
/// common share when the game may choose either).
std::vector<DrawnKind> DrawnKinds(const GameManager& game, const Level& level,
                                  const ProgressionData& row) {
    const LaneShares shares = SharesOf(row, game.trainAllowed, game.boatAllowed);
    const bool bikes = game.obstacleChoice != CommonObstacleChoice::OnlyCar;
    const bool cars = game.obstacleChoice != CommonObstacleChoice::OnlyBike;
    std::vector<DrawnKind> kinds{{"roadBike", &level.roadBike, bikes ? shares.common : 0},
                                 {"roadCar", &level.roadCar, cars ? shares.common : 0},
                                 {"roadTrain", &level.roadTrain, shares.train},
                                 {"roadBoat", &level.roadBoat, shares.boat}};
    std::erase_if(kinds, [](const DrawnKind& k) { return k.entries <= 0; });
    return kinds;
}

/// The largest value a draw from [min, max) can give (min itself when the range is empty).
int MostOf(int min, int max) {
    return std::max(min, max - 1);
}

bool GetsVehicles(const RoadData& kind, const ProgressionData& row) {
    if (kind.isTrain) return true;
    if (kind.objectForcedNumber >= 0) return kind.objectForcedNumber > 0;
    return MostOf(row.minCarPerRoad, row.maxCarPerRoad) > 0;
}

void CheckRow(const GameManager& game, const Level& level, const ProgressionData& row,
              CheckReport& report) {
    const int roadsPerSection = MostOf(row.minRoadNumber, row.maxRoadNumber);
    // A row whose chances are no probabilities is refused by its own checks.
    if (roadsPerSection < 1 || !row.LaneChancesAreProbabilities()) return;
    const std::string name = "row " + Quote(row.Name());
    if (roadsPerSection >= 2 && !level.terrePlein)
        report.Error("allProgression",
                     name + " can place medians, but the level's terrePlein is not set");
    const std::vector<DrawnKind> kinds = DrawnKinds(game, level, row);
    bool anyWithPickups = false;
    bool anyWithoutPickups = false;
    for (const DrawnKind& drawn : kinds) {
        const RoadData* kind = drawn.kind->Get();
        if (!kind) {
            report.Error("allProgression",
                         name + " draws " + std::to_string(drawn.entries) +
                             " of 100 roads from the level's " + drawn.field +
                             ", which is not set: the lane chance table would come out empty "
                             "there");
            continue;
        }
        (kind->noMulti ? anyWithoutPickups : anyWithPickups) = true;
        if (kind->movingObjectprefabs.empty() && GetsVehicles(*kind, row))
            report.Error("allProgression", name + " draws " + Quote(kind->Name()) +
                                               " lanes with vehicles, but that lane kind has "
                                               "no vehicle templates");
    }
    // After a noMulti road the kind is redrawn until it is not noMulti; the level's roads follow
    // one another across its sections.
    if (anyWithoutPickups && !anyWithPickups && roadsPerSection * row.checkPointNumber >= 2)
        report.Error("allProgression",
                     name +
                         " can only draw lane kinds with noMulti set: the road after one of "
                         "them could never be drawn");
}

template <class T>
void CheckTemplate(const Ref<Template>& prefab, std::string_view field, std::string_view what,
                   CheckReport& report) {
    if (!prefab) {
        report.Error(field, "not set: the level generator instantiates " + std::string(what));
        return;
    }
    if (!prefab->Root().GetComponent<T>())
        report.Error(field, "template " + Quote(prefab->Name()) + " has no " +
                                std::string(T::kTypeName) + " on its root object");
}

}  // namespace

void CheckLaneDraws(const GameManager& game, CheckReport& report) {
    if (!game.currentLevel) return;
    for (const Ref<ProgressionData>& row : game.allProgression)
        if (row) CheckRow(game, *game.currentLevel, *row, report);
}

void CheckLevelTemplates(const PrefAndConst& prefs, CheckReport& report) {
    CheckTemplate<BezierPathComponent>(prefs.path, "path", "each lane's path", report);
    CheckTemplate<Multiplier>(prefs.multiplier, "multiplier", "the \"+N\" pickups", report);
    CheckTemplate<Player>(prefs.player, "player", "the crowd", report);
    CheckTemplate<TrainWarner>(prefs.trainWarner, "trainWarner", "the train warnings", report);
    CheckTemplate<CheckPoint>(prefs.checkPoint, "checkPoint", "the checkpoints", report);
    if (!prefs.protectionWall)
        report.Error("protectionWall", "not set: every grass median carries a protection wall");
    if (!prefs.checkPointGround)
        report.Error("checkPointGround", "not set: the ground rows are laid with this tile");
}

}  // namespace scurry
