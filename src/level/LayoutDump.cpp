/*
 * Writes a generated level as JSON by reading the scene back instead of the generator's variables.
 * Rows are recognised among the trash node's children by name or by their Line component, sorted
 * by x, then written with extra fields for roads and checkpoints. The names are therefore a
 * contract with Level.cpp: renaming a row there drops it or its kind from the output here.
 * DumpLayout prepares the scene and saves the text that WriteLayout produces.
 */
#include "level/LayoutDump.h"

#include "crowd/EndManager.h"
#include "crowd/Player.h"
#include "flow/GameManager.h"
#include "flow/PrefAndConst.h"
#include "level/Level.h"
#include "platform/app/AppError.h"
#include "platform/core/World.h"
#include "platform/data/JsonWriter.h"
#include "platform/path/BezierPathComponent.h"
#include "platform/store/Stores.h"
#include "traffic/Car.h"
#include "traffic/Line.h"
#include "traffic/Multiplier.h"
#include "traffic/TrainWarner.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace scurry {

namespace {

// Capped to the last index where it is used, so a build list of one scene loads index 0.
constexpr int kGameScene = 1;

// Borrows pointers into the live scene, so a row must not outlive the level it describes.
struct LaidRow {
    const char* type;
    const GameObject* object;
    const RoadData* kind;  // roads only
    float width;
};

/// The lane kind a road was built from, as its name tells ("Road " + kind + " n°" + index).
const RoadData* KindOf(const Level& level, const std::string& name) {
    // The " n°" after the name keeps a kind from matching another whose name merely begins the
    // same way. Unset kinds are skipped.
    for (const Ref<RoadData>* kind :
         {&level.roadBike, &level.roadCar, &level.roadTrain, &level.roadBoat})
        if (*kind && name.starts_with("Road " + (*kind)->Name() + " n°")) return kind->Get();
    return nullptr;
}

/// Every row under `trash`, by the names the generator gives them; the crowd is left out.
std::vector<LaidRow> Rows(const Level& level) {
    const float groundWidth = PrefAndConst::instance->checkPointWidth;
    std::vector<LaidRow> rows;
    for (const Node* child : GameManager::instance->trash->Children()) {
        const GameObject& object = child->GetGameObject();
        const std::string& name = object.name;
        if (name == "Ground First Line") {
            rows.push_back({"ground", &object, nullptr, groundWidth});
        } else if (name.starts_with("Check point n°")) {
            rows.push_back({"checkpoint", &object, nullptr, groundWidth});
        } else if (name.starts_with("Terre plein n°")) {
            rows.push_back({"median", &object, nullptr, level.terrePlein->width});
        } else if (object.GetComponent<Line>()) {
            // A lane whose name matches no kind is still listed, with width 0 and an empty kind
            // name.
            const RoadData* kind = KindOf(level, name);
            rows.push_back({"road", &object, kind, kind ? kind->width : 0});
        }
    }
    // Rows at equal x keep their child order, which keeps the output repeatable.
    std::stable_sort(rows.begin(), rows.end(), [](const LaidRow& a, const LaidRow& b) {
        return a.object->GetNode().Position().x < b.object->GetNode().Position().x;
    });
    return rows;
}

// Searches direct children only and returns the first match, or null when there is none.
template <class T>
const T* ChildWith(const GameObject& parent) {
    for (const Node* child : parent.GetNode().Children())
        if (const T* found = child->GetGameObject().GetComponent<T>()) return found;
    return nullptr;
}

void WriteRoad(const LaidRow& row, JsonWriter& json) {
    const Line& line = *row.object->GetComponent<Line>();
    json.Key("kind").String(row.kind ? row.kind->Name() : "");
    json.Key("train").Bool(row.kind && row.kind->isTrain);
    // The path runs from P0 to P2: towards the near end (-1 along Z) when P0 is the far end.
    const BezierPathComponent* path = ChildWith<BezierPathComponent>(*row.object);
    const std::vector<Vec3>& points = path->ControlPoints();
    // With P0 at z 20 and P2 at z -20 this writes 1, meaning travel towards -Z; swapped ends give
    // -1.
    json.Key("direction").Number(points.front().z >= points.back().z ? 1 : -1);
    // The speed the lane's vehicles run at (ten times the lane's speed on a train track).
    json.Key("speed");
    // front() needs a vehicle, and a lane may have none. On a train track the front entry is the
    // locomotive.
    if (line.allCars.empty())
        json.Null();
    else
        json.Number(line.allCars.front()->speed);
    json.Key("vehicles").BeginArray();
    for (const Ref<Car>& car : line.allCars) {
        json.BeginObject();
        json.Key("template").String(car->GetGameObject().name);
        json.Key("distance").Number(car->distanceTravelled);
        json.EndObject();
    }
    json.EndArray();
    json.Key("warner").Bool(ChildWith<TrainWarner>(*row.object) != nullptr);
    json.Key("multiplier");
    if (line.multi)
        json.Number(line.multi->lineID);
    else
        json.Null();
}

void WriteCheckPoint(const LaidRow& row, JsonWriter& json) {
    const CheckPoint& checkpoint = *ChildWith<CheckPoint>(*row.object);
    json.Key("label").String(checkpoint.text->text);
    // False marks the last checkpoint, whose pole the generator hides.
    json.Key("flagPole").Bool(checkpoint.flagPole->GetGameObject().ActiveSelf());
}

}  // namespace

void WriteLayout(const Level& level, std::ostream& out) {
    const GameManager& game = *GameManager::instance;
    JsonWriter json(out);
    json.BeginObject();
    json.Key("level").Number(game.level);
    json.Key("row").Number(game.progressionID);
    json.Key("roadWidth").Number(level.currentRoadWidth);
    json.Key("bus").Value(game.endScript->GetNode().Position());
    json.Key("crowd").Value(game.currentPlayer->GetNode().Position());
    json.Key("members").Number(game.currentPlayer->crowd.size());
    json.Key("rows").BeginArray();
    for (const LaidRow& row : Rows(level)) {
        json.BeginObject();
        json.Key("type").String(row.type);
        json.Key("name").String(row.object->name);
        json.Key("x").Number(row.object->GetNode().Position().x);
        json.Key("width").Number(row.width);
        // `type` is a C string; going through string_view compares the characters, not the
        // addresses.
        if (row.type == std::string_view("road")) WriteRoad(row, json);
        if (row.type == std::string_view("checkpoint")) WriteCheckPoint(row, json);
        json.EndObject();
    }
    json.EndArray();
    json.EndObject();
    json.Finish();
}

void DumpLayout(World& world, int levelNumber, const std::filesystem::path& file) {
    // An empty list would turn the capped scene index below into -1.
    if (world.BuildList().empty()) throw AppError("--dump-layout: the pack has no scenes");
    // The level number the game would read from the player's save.
    world.Service<Stores>().Preferences().SetInt("Level", levelNumber);
    // The build list opens with the loading scene, then the game scene.
    world.LoadScene(std::min(kGameScene, static_cast<int>(world.BuildList().size()) - 1));
    GameManager* game = GameManager::instance.Get();
    if (!game || !game->currentLevel)
        throw AppError("--dump-layout: the game scene has no game manager with a level");
    game->SetLevel();

    // The text is complete before the file is opened and truncated, so an exception while
    // describing the level leaves an existing file untouched.
    std::ostringstream text;
    WriteLayout(*game->currentLevel, text);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text.str();
    // Pushes buffered bytes out first, so that a failed write shows in the stream state tested
    // next.
    out.flush();
    if (!out) throw AppError(file.string() + ": cannot be written");
}

}  // namespace scurry
