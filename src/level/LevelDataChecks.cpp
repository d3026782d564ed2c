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
#include <cmath>
#include <string>
#include <string_view>
#include <utility>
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

/// The chance tables a level of the row can have, each with the levels it serves ("" for all).
/// A row that may draw cars or bikes has one or the other in a level, never both.
std::vector<std::pair<std::vector<DrawnKind>, std::string>> LevelTables(
    const std::vector<DrawnKind>& kinds) {
    const auto without = [&kinds](std::string_view field) {
        std::vector<DrawnKind> table = kinds;
        std::erase_if(table, [field](const DrawnKind& k) { return k.field == field; });
        return table;
    };
    const std::vector<DrawnKind> bikeLevels = without("roadCar");
    const std::vector<DrawnKind> carLevels = without("roadBike");
    if (bikeLevels.size() == kinds.size() || carLevels.size() == kinds.size()) return {{kinds, ""}};
    return {{bikeLevels, " in a level of bikes"}, {carLevels, " in a level of cars"}};
}

/// Whether every set kind of the table has noMulti set (and it has one).
bool OnlyWithoutPickups(const std::vector<DrawnKind>& table) {
    bool any = false;
    for (const DrawnKind& drawn : table)
        if (const RoadData* kind = drawn.kind->Get()) {
            if (!kind->noMulti) return false;
            any = true;
        }
    return any;
}

/// The largest value a draw from [min, max) can give (min itself when the range is empty).
int MostOf(int min, int max) {
    return std::max(min, max - 1);
}

/// The most vehicles a lane of `kind` can get in a level of `row`.
int MostVehicles(const RoadData& kind, const ProgressionData& row) {
    if (kind.isTrain) return 1 + Level::kWagons;
    if (kind.objectForcedNumber >= 0) return kind.objectForcedNumber;
    return MostOf(row.minCarPerRoad, row.maxCarPerRoad);
}

// A level of more objects than this would not fit in a phone's memory, nor be built in a frame:
// a digit too many in a count must stop the pack, not the phone.
constexpr double kMostObjects = 100000;

double LaneLength(const Level& level) {
    if (!level.RoadStart || !level.RoadEnd) return 0;
    return std::abs(level.RoadStart->Position().z - level.RoadEnd->Position().z);
}

double TilesAlong(double length, float step) {
    return step > 0 ? std::round(length / step) : 0;
}

/// The most objects one lane of `kind` can hold: its tiles, its vehicles, and the lane, its path,
/// the pickup or the train's warning.
double MostObjectsOfLane(const RoadData& kind, const ProgressionData& row, double length) {
    return TilesAlong(length, kind.depth) + std::max(MostVehicles(kind, row), 0) + 3;
}

void CheckSize(const Level& level, const ProgressionData& row, const std::vector<DrawnKind>& kinds,
               int roadsPerSection, const std::string& name, CheckReport& report) {
    const double length = LaneLength(level);
    double perLane = 0;
    for (const DrawnKind& drawn : kinds)
        if (const RoadData* kind = drawn.kind->Get())
            perLane = std::max(perLane, MostObjectsOfLane(*kind, row, length));
    if (const RoadData* median = level.terrePlein.Get())
        perLane = std::max(perLane, TilesAlong(length, median->depth) + 1);
    // Each section: its roads, a median between any two, and the checkpoint row.
    const double lanes = static_cast<double>(row.checkPointNumber) * (2.0 * roadsPerSection + 1);
    const double objects = lanes * perLane;
    if (objects > kMostObjects)
        report.Error("allProgression",
                     name + " can make a level of about " +
                         std::to_string(static_cast<long long>(std::min(objects, 1e18))) +
                         " objects, more than a level may hold (" +
                         std::to_string(static_cast<long long>(kMostObjects)) +
                         "): see its checkpoint, road and vehicle counts and the tiles' depth");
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
        if (kind->movingObjectprefabs.empty() && MostVehicles(*kind, row) > 0)
            report.Error("allProgression", name + " draws " + Quote(kind->Name()) +
                                               " lanes with vehicles, but that lane kind has "
                                               "no vehicle templates");
    }
    CheckSize(level, row, kinds, roadsPerSection, name, report);
    // After a noMulti road the kind is redrawn until it is not noMulti; the level's roads follow
    // one another across its sections.
    if (roadsPerSection * row.checkPointNumber < 2) return;
    for (const auto& [table, levels] : LevelTables(kinds))
        if (OnlyWithoutPickups(table))
            report.Error("allProgression", name + " can only draw lane kinds with noMulti set" +
                                               levels +
                                               ": the road after one of them could never be drawn");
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
