/*
 * Lays a level out as rows side by side along the world's right axis, under the trash node:
 * leading ground, sections of roads and medians each closed by a checkpoint, then trailing ground.
 * currentRoadWidth is the running edge that NewRow advances; the crowd, the bus and the labels
 * follow once the rows exist. Random draws are consumed in call order, so adding, removing or
 * reordering one changes the layout a seed gives. During play the class tracks whether the input
 * stayed held between checkpoints, and settles the win and the perfect run when one is reached.
 */
#include "level/Level.h"

#include "crowd/EndManager.h"
#include "crowd/Player.h"
#include "flow/GameManager.h"
#include "flow/PrefAndConst.h"
#include "input/InputManager.h"
#include "level/LaneShares.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/data/MaterialAsset.h"
#include "platform/path/BezierPathComponent.h"
#include "traffic/Car.h"
#include "traffic/Line.h"
#include "traffic/Multiplier.h"
#include "traffic/TrainWarner.h"
#include "ui/GameMenu.h"
#include "ui/MenuManager.h"

#include <cmath>
#include <string>

namespace scurry {

namespace {

constexpr int kLeadingGroundRows = 3;
constexpr int kTrailingGroundRows = 7;
constexpr float kWagonSpacing = 9;
constexpr float kTrainSpeedFactor = 10;
/// How far a train's path overshoots the playfield at each end, world units.
constexpr float kTrainOvershoot = 500;
// Largest sideways shift of a path's control point, in either direction.
constexpr float kJitter = 0.01f;
constexpr float kBusGap = 5;
/// World units kept free between two vehicles of a lane beyond a vehicle's length.
constexpr float kVehicleMargin = 5;
/// The train warning fires this many seconds of travel ahead of the locomotive.
constexpr float kWarningSeconds = 4;
const char* const kGroundRowName = "Ground First Line";
/// The floor under ground rows and medians: its top is level with the tiles' surface.
constexpr float kFloorTop = 0.01f;
constexpr float kFloorThickness = 1;

// progressionID is used as an index without a check, so it must lie within allProgression.
const ProgressionData& Row() {
    const GameManager& game = *GameManager::instance;
    return *game.allProgression[game.progressionID];
}

Node& Trash() {
    return *GameManager::instance->trash;
}

/// `count` tiles along +Z from `parent`'s origin, `step` apart; `pick` gives each tile's template.
template <class PickTile>
void TileColumn(int count, PickTile pick, float step, GameObject& parent) {
    Scene& scene = *parent.GetScene();
    for (int i = 0; i < count; ++i) {
        GameObject& tile = scene.Instantiate(*pick(), &parent.GetNode());
        tile.GetNode().SetLocalPosition({0, 0, step * static_cast<float>(i)});
    }
}

// The size is passed as an exclusive upper bound: three templates give indices 0 to 2. The list
// must not be empty.
const Template* DrawTemplate(const std::vector<Ref<Template>>& templates) {
    return templates[Random::Range(0, static_cast<int>(templates.size()))].Get();
}

/// A lane kind's ground tiles, one template drawn per tile; returns how many.
int DrawnTileColumn(const RoadData& kind, float laneLength, GameObject& parent) {
    // Rounded to whole tiles, so a column can end short of the lane or run past it: a length of 94
    // with depth 10 gives 9 tiles covering 90.
    const int count = RoundToInt(laneLength / kind.depth);
    TileColumn(
        count, [&kind] { return DrawTemplate(kind.roadprefabs); }, kind.depth, parent);
    return count;
}

/// One static box under a whole strip of tiles, as wide as the strip and as long as its tiles:
/// the physics then meets one floor per row instead of one per tile. Only ground rows and
/// medians stand on one; a lane keeps what its own tiles carry (water none, so what falls in
/// sinks).
void Floor(GameObject& row, float width, int tiles, float step) {
    // A row without tiles gets no collider, rather than one of zero length.
    if (tiles <= 0) return;
    const float length = step * static_cast<float>(tiles);
    BoxCollider& floor = row.AddComponent<BoxCollider>();
    // The centre lies half a thickness under the top: 0.01 - 0.5 = -0.49, so the box spans -0.99
    // to 0.01. In z it starts at the row's origin, as the tile column does.
    floor.SetCenter({0, kFloorTop - kFloorThickness / 2, length / 2});
    floor.SetSize({width, kFloorThickness, length});
}

/// The ground tiles of a ground or checkpoint row, on their floor.
void GroundTileColumn(float laneLength, GameObject& parent) {
    const PrefAndConst& prefs = *PrefAndConst::instance;
    const float width = prefs.checkPointWidth;
    const int count = RoundToInt(laneLength / width);
    TileColumn(
        count, [&prefs] { return prefs.checkPointGround.Get(); }, width, parent);
    Floor(parent, width, count, width);
}

/// The renderer's own look, recoloured; the shared material record stays as it is.
void Tint(MeshRenderer& renderer, const Rgba& colour) {
    // Transparency, lighting and shadow flags are carried over from the current look, so the tint
    // changes the colour without resetting them.
    const Material look = renderer.DrawnMaterial(0);
    MaterialAsset tinted;
    tinted.colour = colour;
    tinted.transparent = look.transparent;
    tinted.unlit = look.unlit;
    tinted.castsShadow = look.castsShadow;
    renderer.SetMaterial(tinted);
}

}  // namespace

void Level::Fields(FieldVisitor& f) {
    Behaviour::Fields(f);
    f("spawnZone", spawnZone, Required);
    f("currentRoadWidth", currentRoadWidth);
    f("roadBike", roadBike);
    f("roadCar", roadCar);
    f("roadTrain", roadTrain);
    f("roadBoat", roadBoat);
    f("terrePlein", terrePlein);
    f("RoadStart", RoadStart, Required);
    f("RoadEnd", RoadEnd, Required);
    f("allCheckpoints", allCheckpoints);
    f("lastCheckPoint", lastCheckPoint);
}

// Works as a latch: one update with the input up clears the flag, and pressing again does not
// restore it; LeavingCheckPoint does.
void Level::Update() {
    const InputManager* input = InputManager::instance.Get();
    if (inputNotinterupted && input && !input->mainInputDown) inputNotinterupted = false;
}

// Builds a table in which a kind's number of entries is its weight, so a uniform index draw
// respects the chances. With trains at 0.25 and boats at 0.5, both allowed, and OnlyCar chosen, it
// holds 25 train, 50 boat and 25 car entries.
std::vector<Ref<RoadData>> Level::GetRoadChances() {
    const GameManager& game = *GameManager::instance;
    const LaneShares shares = SharesOf(Row(), game.trainAllowed, game.boatAllowed);
    int bikes = 0;
    int cars = 0;
    switch (game.obstacleChoice) {
        case CommonObstacleChoice::OnlyCar:
            cars = shares.common;
            break;
        case CommonObstacleChoice::OnlyBike:
            bikes = shares.common;
            break;
        // One toss settles the whole table: the losing kind keeps 0 entries, so a level's common
        // lanes are all cars or all bikes.
        case CommonObstacleChoice::CarOrBike:
            (Random::Value() > 0.5f ? cars : bikes) = shares.common;
            break;
    }
    std::vector<Ref<RoadData>> table;
    // A negative count adds nothing. Trains at 0.75 and boats at 0.5 leave a common share of -25,
    // and the table then has 125 entries.
    const auto add = [&table](int count, const Ref<RoadData>& kind) {
        for (int i = 0; i < count; ++i)
            table.push_back(kind);
    };
    add(bikes, roadBike);
    add(cars, roadCar);
    add(shares.train, roadTrain);
    add(shares.boat, roadBoat);
    return table;
}

void Level::CreateRoad() {
    const float laneLength = std::abs(RoadStart->Position().z - RoadEnd->Position().z);
    // Drawn once per level, so its sections all have the same number of roads.
    const int roadsPerSection = Random::Range(Row().minRoadNumber, Row().maxRoadNumber);
    // Must be zero before the first NewRow; the ground rows take their x directly and do not touch
    // it.
    currentRoadWidth = 0;
    std::vector<Ref<CheckPoint>> checkpoints;
    const std::vector<Ref<RoadData>> chances = GetRoadChances();
    const float groundWidth = PrefAndConst::instance->checkPointWidth;
    // Rows are centred half a width before the start and outwards from there: a width of 10 gives
    // x offsets -5, -15 and -25.
    for (int c = 0; c < kLeadingGroundRows; ++c)
        GroundRow(-(static_cast<float>(c) + 0.5f) * groundWidth, laneLength);

    int laneCounter = 0;
    bool previousWasRoad = false;
    const RoadData* previousKind = nullptr;
    for (int d = 0; d < Row().checkPointNumber; ++d) {
        int f = 0;
        // f counts roads alone. A median leaves it unchanged but has already advanced laneCounter,
        // so road, median, road get lane numbers 1 and 3.
        while (f < roadsPerSection) {
            ++laneCounter;
            if (previousWasRoad) {
                const float v = Random::Value();
                // A median needs a road placed since the last median, so two never touch, and it
                // cannot stand before a section's last road: with 4 roads, f = 3 is excluded. The
                // value is drawn before this test, so it is consumed either way.
                if (f < roadsPerSection - 1 && v <= Row().terrePleinChance) {
                    Median(f, laneLength);
                    previousWasRoad = false;
                    continue;
                }
            }
            const auto draw = [&chances] {
                return chances[Random::Range(0, static_cast<int>(chances.size()))].Get();
            };
            // Two noMulti kinds never follow one another. previousKind is kept across medians and
            // checkpoints, so those do not lift the rule.
            const RoadData* kind = draw();
            // The data checks refuse tables in which this could never end.
            if (previousKind && previousKind->noMulti)
                while (kind->noMulti)
                    kind = draw();
            Road(*kind, f, laneCounter, laneLength);
            previousWasRoad = true;
            previousKind = kind;
            ++f;
        }
        CheckPointRow(d, d == Row().checkPointNumber - 1, laneLength, checkpoints);
    }
    // Stored before LabelCheckPoints, which reads the member to compute the shares.
    allCheckpoints = std::move(checkpoints);

    SpawnCrowd();
    GameManager::instance->endScript->GetNode().SetPosition({currentRoadWidth + kBusGap, 0, 0});
    LabelCheckPoints();
    for (int m = 0; m < kTrailingGroundRows; ++m)
        GroundRow(currentRoadWidth + (static_cast<float>(m) + 0.5f) * groundWidth, laneLength);
}

// Row origins share RoadStart's y and z, so the tile columns, which run along +Z, begin at that
// marker.
Vec3 Level::AlongRoad(float x) const {
    return RoadStart->Position() + x * WorldRight();
}

// Advances by half a width on both sides of placing the row, so neighbours meet edge to edge. With
// the edge at 20 and halfWidth 5, the row is centred at 25 and the edge ends at 30.
GameObject& Level::NewRow(std::string name, float halfWidth) {
    GameObject& row = GetScene()->CreateObject(std::move(name), &Trash());
    currentRoadWidth += halfWidth;
    row.GetNode().SetPosition(AlongRoad(currentRoadWidth));
    currentRoadWidth += halfWidth;
    return row;
}

void Level::GroundRow(float x, float laneLength) const {
    GameObject& row = GetScene()->CreateObject(kGroundRowName, &Trash());
    row.GetNode().SetPosition(AlongRoad(x));
    GroundTileColumn(laneLength, row);
}

// roadIndex is that of the road to come, and it restarts in each section, so names can repeat
// within a level.
void Level::Median(int roadIndex, float laneLength) {
    GameObject& median =
        NewRow("Terre plein n°" + std::to_string(roadIndex), terrePlein->width / 2);
    Floor(median, terrePlein->width, DrawnTileColumn(*terrePlein, laneLength, median),
          terrePlein->depth);
    GameObject& wall =
        GetScene()->Instantiate(*PrefAndConst::instance->protectionWall, &median.GetNode());
    const Vec3 at = median.GetNode().Position();
    // The row's origin is at one end of the strip, so the wall is set to world z 0 instead of
    // inheriting that end's z.
    wall.GetNode().SetPosition({at.x, at.y, 0});
}

void Level::Road(const RoadData& kind, int roadIndex, int laneCounter, float laneLength) {
    GameObject& lane =
        NewRow("Road " + kind.Name() + " n°" + std::to_string(roadIndex), kind.width / 2);
    Line& line = lane.AddComponent<Line>();
    const PrefAndConst& prefs = *PrefAndConst::instance;
    Scene& scene = *GetScene();
    BezierPathComponent& path =
        *scene.Instantiate(*prefs.path, &lane.GetNode()).GetComponent<BezierPathComponent>();

    const Vec3 origin = lane.GetNode().Position();
    // A draw of 0.25 gives 1 and 0.75 gives -1; the sign decides which end of the lane the path
    // starts from.
    const float dir = Sign(1 - 2 * Random::Value());
    const float half = laneLength / 2;
    const auto jittered = [&origin](float z) {
        return Vec3{origin.x + Random::Range(-kJitter, kJitter), origin.y, z};
    };
    // With origin z -20, length 40 and dir 1, the points lie at z 20, 0 and -20; dir -1 swaps the
    // outer two. Separate statements keep the order of the jitter draws fixed.
    Vec3 p0 = jittered(origin.z + half + dir * half);
    const Vec3 p1 = jittered(origin.z + half);
    Vec3 p2 = jittered(origin.z + half - dir * half);
    if (kind.isTrain) {
        // Pushes the ends outwards by their own sign, 20 to 520 and -20 to -520, which relies on
        // them lying on opposite sides of world z 0.
        p0.z += kTrainOvershoot * Sign(p0.z);
        p2.z += kTrainOvershoot * Sign(p2.z);
    }
    path.SetControlPoints({p0, p1, p2});
    // One draw for the lane: its vehicles share a speed and so keep the spacing laid out below.
    const float laneSpeed = Random::Range(Row().minRoadSpeed, Row().maxRoadSpeed);

    std::vector<Ref<Car>> cars;
    const auto newVehicle = [&](const Template& vehicle) -> Car& {
        return *scene.Instantiate(vehicle, &lane.GetNode()).GetComponent<Car>();
    };
    const auto addVehicle = [&](Car& car, float speed, float distance, bool inLane) {
        car.followedPath = &path;
        car.speed = speed;
        car.distanceTravelled = distance;
        car.PlaceOnPath();
        if (inLane) car.parentScript = &line;
        cars.push_back(&car);
    };
    if (kind.isTrain) {
        // The range covers the lane plus both overshoots, so a train may start far outside the
        // playfield: a lane of 40 gives 0 to 1040.
        const float t = Random::Range(0.0f, laneLength + 2 * kTrainOvershoot);
        const float trainSpeed = kTrainSpeedFactor * laneSpeed;
        // The locomotive is never taken out of its lane: the warning measures from it.
        addVehicle(newVehicle(*kind.movingObjectprefabs[0]), trainSpeed, t, false);
        // Wagons trail at 9-unit steps: a locomotive at 100 puts them at 91, 82 and so on. A small
        // t gives negative distances, such as -4 for the first wagon when t is 5.
        for (int i = 1; i <= kWagons; ++i)
            addVehicle(newVehicle(*kind.movingObjectprefabs[1]), trainSpeed,
                       t - kWagonSpacing * static_cast<float>(i), true);
        TrainWarner& warner =
            *scene.Instantiate(*prefs.trainWarner, &lane.GetNode()).GetComponent<TrainWarner>();
        warner.trainTrack = &line;
        warner.GetNode().SetPosition(p1);
        // The locomotive was added first, so front() is its speed. A lane speed of 3 makes the
        // train run at 30 and the distance 120.
        warner.closeDistance = kWarningSeconds * cars.front()->speed;
    } else {
        // A negative forced number means draw from the row's range; 0 is a real value and leaves
        // the lane empty.
        const int count = kind.objectForcedNumber >= 0
                              ? kind.objectForcedNumber
                              : Random::Range(Row().minCarPerRoad, Row().maxCarPerRoad);
        float distance = 0;
        for (int i = 0; i < count; ++i) {
            Car& car = newVehicle(*DrawTemplate(kind.movingObjectprefabs));
            // The upper bound is an equal share of the lane, so the gaps cannot add up to more
            // than its length while the lower bound stays below it. Depth 4, lane 100 and 5
            // vehicles give gaps from 9 to 20. With a count of 0 the division is never reached.
            const float gap = Random::Range(kind.vehiculeDepth + kVehicleMargin,
                                            laneLength / static_cast<float>(count));
            distance += gap;
            addVehicle(car, laneSpeed, distance, true);
        }
        // noMulti is tested first, so such a lane consumes no random value here.
        if (!kind.noMulti && Random::Value() <= Row().multiChanceAppear) {
            Multiplier& pickup =
                *scene.Instantiate(*prefs.multiplier, &lane.GetNode()).GetComponent<Multiplier>();
            line.multi = &pickup;
            pickup.lineID = laneCounter;
            pickup.Initialisation();
        }
    }
    // Moved out last, because the train branch still reads cars.front().
    line.allCars = std::move(cars);
    DrawnTileColumn(kind, laneLength, lane);
}

void Level::CheckPointRow(int checkPointIndex, bool last, float laneLength,
                          std::vector<Ref<CheckPoint>>& checkpoints) {
    const PrefAndConst& prefs = *PrefAndConst::instance;
    GameObject& row =
        NewRow("Check point n°" + std::to_string(checkPointIndex), prefs.checkPointWidth / 2);
    GroundTileColumn(laneLength, row);
    CheckPoint& checkpoint =
        *GetScene()->Instantiate(*prefs.checkPoint, &row.GetNode()).GetComponent<CheckPoint>();
    const Vec3 at = row.GetNode().Position();
    checkpoint.GetNode().SetPosition({at.x, at.y, 0});
    checkpoints.push_back(&checkpoint);
    // The pole is hidden, not removed, so the tween on reaching the checkpoint still has its
    // target.
    if (last) checkpoint.flagPole->GetGameObject().SetActive(false);
}

void Level::SpawnCrowd() {
    GameManager& game = *GameManager::instance;
    GameObject& crowd = GetScene()->Instantiate(*PrefAndConst::instance->player, &Trash());
    game.currentPlayer = crowd.GetComponent<Player>();
    // Named separately to fix the order of the two draws; within one expression it would be
    // unspecified.
    const float u = Random::Value();
    const float v = Random::Value();
    const Vec3 zone = spawnZone->GetNode().Position();
    const Vec3 size = spawnZone->Size();
    // Maps 0 to 1 onto the zone from one edge to the other: with size.x 10, u = 0.25 shifts by 2.5
    // and u = 1 by -5.
    crowd.GetNode().SetPosition(zone + (1 - 2 * u) * size.x / 2 * WorldRight() +
                                (1 - 2 * v) * size.z / 2 * WorldForward());
    crowd.GetNode().SetRotation(LookRotation(WorldRight()));
    game.currentPlayer->Initialisation();
}

void Level::LabelCheckPoints() const {
    const Rgba colour = PrefAndConst::instance->checkPointTextUnvalidated;
    const float count = static_cast<float>(allCheckpoints.size());
    for (std::size_t j = 0; j < allCheckpoints.size(); ++j) {
        CheckPoint& checkpoint = *allCheckpoints[j];
        checkpoint.text->SetColor(colour);
        Tint(*checkpoint.cadre, colour);
        // Counts from one, so the last label reads 100%: three checkpoints give 33%, 67% and 100%.
        const float share = static_cast<float>(j + 1) / count * 100;
        checkpoint.text->text = std::to_string(RoundToInt(share)) + "%";
    }
}

void Level::CheckPointReached() {
    Player& crowd = *GameManager::instance->currentPlayer;
    // back() requires a non-empty list. lastCheckPoint has to be set by the caller beforehand.
    if (!allCheckpoints.empty() && lastCheckPoint == allCheckpoints.back()) {
        crowd.ReachOtherSide();
        GameManager::instance->GameWin();
    }
    // Tested after the win, so the final checkpoint can also count as a perfect run.
    if (inputNotinterupted) PerfectRun();
    // Renumbers the members by their current index, leaving the position numbers contiguous from
    // 0.
    for (std::size_t i = 0; i < crowd.crowd.size(); ++i)
        crowd.crowd[i]->positionID = static_cast<int>(i);
}

// Arms the flag for the next stretch. If the input is already up, the next Update clears it again.
void Level::LeavingCheckPoint() {
    inputNotinterupted = true;
}

void Level::PerfectRun() {
    MenuManager::instance->gameMenu->ShowPerfectText();
}

}  // namespace scurry
