// Bullet's dynamics world with a cheaper island solve.
//
// Bullet's own solve looks up each awake island's joints by scanning every joint of the world,
// so a step costs islands × joints: a crowd of lone bodies beside a few ragdolls pays hundreds of
// scans. This one sorts the joints by island once per step, as Bullet does, and finds each
// island's run by binary search. Everything else (the order of the joints within an island, the
// batching of small islands into one solver call) is Bullet's, so the result is the same bit for
// bit.
//
// It also skips Bullet's predictive contacts while no body asks for continuous collision: Bullet
// integrates every body's motion once more to look for them, and finds none.
#pragma once

#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

namespace scurry {

class IslandWorld final : public btDiscreteDynamicsWorld {
  public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

  protected:
    void solveConstraints(btContactSolverInfo& solverInfo) override;
    void createPredictiveContacts(btScalar timeStep) override;
};

}  // namespace scurry
