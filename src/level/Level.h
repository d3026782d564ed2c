// The level generator. Lays out one level under the game manager's `trash` at every reset: ground
// rows behind the start, sections of lanes each closed by a checkpoint row, ground rows after the
// last one; then the crowd, the bus and the checkpoint labels. It also keeps the checkpoint side
// of the level: the win at the last checkpoint and the perfect run of a section held throughout.
#pragma once

#include "level/CheckPoint.h"
#include "level/RoadData.h"
#include "platform/core/Component.h"
#include "platform/physics/BoxCollider.h"

#include <string>
#include <vector>

namespace scurry {

class GameManager;
class Line;

class Level final : public Behaviour {
    SCURRY_COMPONENT(Level)

  public:
    /// Wagons behind a train's locomotive.
    static constexpr int kWagons = 10;

    /// Its node position and box size (x and z) bound where the crowd is spawned.
    Ref<BoxCollider> spawnZone;
    /// X extent laid out so far from `RoadStart`, world units; after generation the width of the
    /// whole crossing (a world x divided by it is the share of the crossing reached).
    float currentRoadWidth = 0;
    Ref<RoadData> roadBike;
    Ref<RoadData> roadCar;
    Ref<RoadData> roadTrain;
    Ref<RoadData> roadBoat;
    /// The grass median: only its width, depth and ground tiles are used.
    Ref<RoadData> terrePlein;
    /// Lanes start at its x and z and extend along +X and +Z.
    Ref<Node> RoadStart;
    /// Only its z: the lane length is the distance along Z from `RoadStart`.
    Ref<Node> RoadEnd;
    /// The level's checkpoints, in order of increasing x.
    std::vector<Ref<CheckPoint>> allCheckpoints;
    /// The checkpoint reached most recently.
    Ref<CheckPoint> lastCheckPoint;

    void Fields(FieldVisitor& f) override;
    /// The release test: one frame without the finger forfeits the section's perfect run.
    void Update() override;

    /// Builds the whole level; see the file comment.
    void CreateRoad();
    /// One entry per hundredth of a lane kind's share of the roads of the current row; a road's
    /// kind is a uniform draw from it.
    std::vector<Ref<RoadData>> GetRoadChances();

    /// Called by the checkpoint just reached, after it stored itself in `lastCheckPoint`.
    void CheckPointReached();
    /// The crowd left a checkpoint: the next section may become a perfect run.
    void LeavingCheckPoint();
    void PerfectRun();

  private:
    // Positions are the layout's origin S plus `currentRoadWidth` along X.
    Vec3 AlongRoad(float x) const;
    /// A new row under `trash`, centred `halfWidth` past the laid-out width, which then grows
    /// by twice that.
    GameObject& NewRow(std::string name, float halfWidth);
    void GroundRow(float x, float laneLength) const;
    void Median(int roadIndex, float laneLength);
    void Road(const RoadData& kind, int roadIndex, int laneCounter, float laneLength);
    void CheckPointRow(int checkPointIndex, bool last, float laneLength,
                       std::vector<Ref<CheckPoint>>& checkpoints);
    void SpawnCrowd();
    void LabelCheckPoints() const;

    /// True from leaving a checkpoint until the finger is first lifted.
    bool inputNotinterupted = false;
};

}  // namespace scurry
