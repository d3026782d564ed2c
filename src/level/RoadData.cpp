/*
 * Binds a lane kind's values to their field names and checks that such a lane can be built: two
 * templates for a train, a Car on each vehicle template, and ground tiles with a depth.
 */
#include "level/RoadData.h"

#include "traffic/Car.h"

namespace scurry {

void RoadData::Fields(FieldVisitor& f) {
    f("isTrain", isTrain);
    f("noMulti", noMulti);
    f("movingObjectprefabs", movingObjectprefabs);
    f("vehiculeDepth", vehiculeDepth);
    f("objectForcedNumber", objectForcedNumber);
    f("roadprefabs", roadprefabs);
    f("width", width);
    f("depth", depth);
}

void RoadData::Validate(Faults& faults) const {
    if (isTrain && movingObjectprefabs.size() < 2)
        faults.At("movingObjectprefabs")
            .Error("a train needs two vehicle templates: the locomotive, then the wagon");
    // An unset element is passed over here. The index goes into the fault, so the message points
    // at the one template that lacks a Car.
    for (std::size_t i = 0; i < movingObjectprefabs.size(); ++i)
        if (movingObjectprefabs[i] && !movingObjectprefabs[i]->Root().GetComponent<Car>())
            faults.At("movingObjectprefabs")
                .At(i)
                .Error("template \"" + movingObjectprefabs[i]->Name() +
                       "\" has no Car on its root object: the lane could not drive it");
    if (roadprefabs.empty())
        faults.At("roadprefabs").Error("a lane kind needs at least one ground tile template");
    if (depth <= 0)
        faults.At("depth").Error("must be above 0: the ground tiles are laid this far apart");
}

}  // namespace scurry
