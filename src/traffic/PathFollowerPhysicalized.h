// A vehicle's mover: keeps a rigid body on its lane's Bézier path at the lane's speed, scaled by a
// multiplier that ramps down to a halt while the crowd is in fever and back up after it.
#pragma once

#include "platform/core/Component.h"
#include "platform/path/BezierPathComponent.h"
#include "platform/path/EndOfPathInstruction.h"
#include "platform/physics/RigidBody.h"

namespace scurry {

class PathFollowerPhysicalized : public Behaviour {
    SCURRY_COMPONENT(PathFollowerPhysicalized)

  public:
    /// The body that is moved: non-kinematic with gravity off while it follows its path; gravity
    /// on marks a wreck.
    Ref<RigidBody> rigid;
    /// The lane's path; empty means the mover stands still (emptied when the vehicle is smashed).
    Ref<BezierPathComponent> followedPath;
    /// Passed to every point and rotation query; Loop for traffic that circulates endlessly.
    EndOfPathInstruction endOfPathInstruction = EndOfPathInstruction::Loop;
    /// Base speed, world units per second along the path.
    float speed = 5;
    /// World units along the path from its start.
    float distanceTravelled = 0;
    /// In [0, 1], applied to `speed`: follows the fever state until `stopped`.
    float speedMultiplier = 1;
    /// Set by StopSlowly; from then on fever no longer changes the multiplier.
    bool stopped = false;

    void Fields(FieldVisitor& f) override;
    void FixedUpdate() override;
    void Update() override;

    /// Puts the body at `distanceTravelled` on the path, facing its travel and standing upright.
    /// Requires `followedPath`.
    void PlaceOnPath();
    /// Glides to a permanent halt over 1 s.
    void StopSlowly();
};

}  // namespace scurry
