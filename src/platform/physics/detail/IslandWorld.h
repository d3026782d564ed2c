// Bullet's dynamics world with a cheaper island solve.
//
// Bullet's own solve looks up each awake island's joints by scanning every joint of the world,
// so a step costs islands × joints: a crowd of lone bodies beside a few ragdolls pays hundreds of
// scans. This one sorts the joints of awake islands by island once per step, keeping the order in
// which they were added within each, and finds each island's run by binary search. The batching
// of small islands into one solver call is Bullet's.
//
// A kinematic body that was teleported, or not moved at all, is given no speed outright, where
// Bullet would work it out from a move of nothing: every vehicle of a level is teleported each
// step.
//
// Taking a body or a joint out finds it in Bullet's list at once rather than by a search of the
// list: the losses of a level take out thousands of bodies and joints among thousands. The lists
// keep Bullet's order.
//
// Before the collisions, it damps and moves ahead only the bodies that are awake: Bullet does
// every body, asleep or not, though a sleeping one has no speed (its island was stilled as it fell
// asleep). And it works out each power of the damping, pow(1 − damping, step), once: a level has a
// handful of drags among thousands of bodies. No body of ours uses Bullet's additional damping.
//
// It also skips Bullet's predictive contacts while no body asks for continuous collision: Bullet
// integrates every body's motion once more to look for them, and finds none.
#pragma once

#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

#include <unordered_map>
#include <vector>

namespace scurry {

class IslandWorld final : public btDiscreteDynamicsWorld {
  public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    void addRigidBody(btRigidBody* body) override;
    void addRigidBody(btRigidBody* body, int group, int mask) override;
    void removeRigidBody(btRigidBody* body) override;
    void addConstraint(btTypedConstraint* constraint,
                       bool disableCollisionsBetweenLinkedBodies = false) override;
    void removeConstraint(btTypedConstraint* constraint) override;

  protected:
    void solveConstraints(btContactSolverInfo& solverInfo) override;
    void predictUnconstraintMotion(btScalar timeStep) override;
    void createPredictiveContacts(btScalar timeStep) override;
    void saveKinematicState(btScalar timeStep) override;

  private:
    struct Damping {
        btScalar damping;
        btScalar step;
        btScalar kept;  // pow(1 − damping, step)
    };

    btScalar Kept(btScalar damping, btScalar step);

    std::vector<Damping> dampings;
    std::unordered_map<const btRigidBody*, int> simulatedIndex;    // in m_nonStaticRigidBodies
    std::unordered_map<const btTypedConstraint*, int> jointIndex;  // in m_constraints
};

}  // namespace scurry
