// A vehicle of a lane (car, bike, boat, locomotive or wagon): a path follower that a crowd in
// fever can knock off its path and out of its lane.
#pragma once

#include "platform/core/Math.h"
#include "traffic/PathFollowerPhysicalized.h"

namespace scurry {

class Line;

class Car : public PathFollowerPhysicalized {
    SCURRY_COMPONENT(Car)

  public:
    /// The lane whose list holds this vehicle; never set on a locomotive, emptied on destruction.
    Ref<Line> parentScript;

    void Fields(FieldVisitor& f) override;

    /// Throws the vehicle off its path, away from `origin` (world), and takes it out of its lane.
    /// Called again on a wreck it throws it again.
    virtual void CarDestroyed(Vec3 origin);
};

}  // namespace scurry
