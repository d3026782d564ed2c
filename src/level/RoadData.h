// One lane kind: car road, bike road, train track, water with boats, or grass median. A named
// designer record, shared by reference and never written at run time.
#pragma once

#include "platform/core/Fields.h"
#include "platform/core/Template.h"
#include "platform/data/Faults.h"

#include <vector>

namespace scurry {

class RoadData final : public Asset {
  public:
    static constexpr std::string_view kTypeName = "RoadData";

    /// A train track: one locomotive and ten wagons, a warning, never a pickup.
    bool isTrain = false;
    /// Lanes of this kind never carry a pickup and never directly follow another such road.
    bool noMulti = false;
    /// Vehicle templates; a train uses element 0 as the locomotive and element 1 as the wagon.
    std::vector<Ref<Template>> movingObjectprefabs;
    /// Length of one vehicle along its path, world units.
    float vehiculeDepth = 0;
    /// Vehicles per lane when 0 or more; a negative value takes the number from the difficulty row.
    int objectForcedNumber = -1;
    /// Ground tile templates, one drawn per tile.
    std::vector<Ref<Template>> roadprefabs;
    /// Extent along X, the way the crowd runs, world units.
    float width = 0;
    /// Length along Z of one ground tile, world units.
    float depth = 0;

    void Fields(FieldVisitor& f);
    /// A train needs a locomotive and a wagon; every lane needs ground tiles of some depth.
    void Validate(Faults& faults) const;
};

}  // namespace scurry
