/*
 * Extends Bullet's discrete dynamics world so that adding, removing and solving cost less when
 * most bodies and joints are at rest. Two hash indexes shadow Bullet's arrays of non-static bodies
 * and of joints; each add and remove must go through the overrides here, or the stored positions
 * stop matching the arrays. In a step, solving builds the islands, keeps and sorts the joints of
 * those awake, then passes bodies, contacts and joints to the constraint solver in batches. The
 * motion overrides skip sleeping bodies and reuse damping factors already computed.
 */
#include "platform/physics/detail/IslandWorld.h"

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <BulletDynamics/ConstraintSolver/btConstraintSolver.h>
#include <BulletDynamics/ConstraintSolver/btTypedConstraint.h>

#include <algorithm>

namespace scurry {

namespace {

// The island a joint is solved in: its first body's, or its second's when the first is static.
int IslandOf(const btTypedConstraint* joint) {
    // Static and kinematic bodies carry a negative tag, so the result is negative only when
    // neither body belongs to an island.
    const int first = joint->getRigidBodyA().getIslandTag();
    return first >= 0 ? first : joint->getRigidBodyB().getIslandTag();
}

// Notes where `entry` is in `list`, should Bullet have put it last (it leaves static bodies out).
template <class T>
void NoteLast(const btAlignedObjectArray<T*>& list, std::unordered_map<const T*, int>& index,
              T* entry) {
    const int last = list.size() - 1;
    // Comparing the last entry, rather than assuming an append, keeps a body that Bullet left out
    // from being indexed at another body's position.
    if (last >= 0 && list[last] == entry) index[entry] = last;
}

// Takes `entry` out of `list` as Bullet does, the last entry taking its place, found through
// `index` instead of by a search; false when it is not there.
template <class T>
bool TakeOut(btAlignedObjectArray<T*>& list, std::unordered_map<const T*, int>& index, T* entry) {
    auto found = index.find(entry);
    if (found == index.end()) return false;
    const int at = found->second;
    index.erase(found);
    const int last = list.size() - 1;
    // Taking A out of [A, B, C] moves C to 0 and sets its index to 0. When the entry is itself the
    // last, this is skipped, since writing the index would bring back the key just erased.
    if (at != last) {
        list[at] = list[last];
        index[list[at]] = at;
    }
    list.pop_back();
    return true;
}

// A joint in an island that is awake this step; joints between static or kinematic bodies are in
// none.
bool Solved(const btTypedConstraint* joint) {
    const int island = IslandOf(joint);
    if (island < 0) return false;
    // One body answers for its whole island: buildIslands marks all bodies of an island sleeping
    // or none of them, so it must have run before this is asked.
    const btRigidBody& body = joint->getRigidBodyA().getIslandTag() >= 0 ? joint->getRigidBodyA()
                                                                         : joint->getRigidBodyB();
    return body.getActivationState() != ISLAND_SLEEPING;
}

struct ByIsland {
    bool operator()(const btTypedConstraint* a, const btTypedConstraint* b) const {
        return IslandOf(a) < IslandOf(b);
    }
};

// Hands islands to the solver, gathering small ones until a batch is worth a solver call.
class IslandSolver final : public btSimulationIslandManager::IslandCallback {
  public:
    IslandSolver(btConstraintSolver& groupSolver, const btContactSolverInfo& solverInfo,
                 btIDebugDraw* debugDraw, btDispatcher& worldDispatcher,
                 btTypedConstraint** sortedJoints, int sortedJointCount)
        : solver(groupSolver),
          info(solverInfo),
          draw(debugDraw),
          dispatcher(worldDispatcher),
          sorted(sortedJoints),
          sortedCount(sortedJointCount) {}

    void processIsland(btCollisionObject** islandBodies, int bodyCount,
                       btPersistentManifold** islandManifolds, int manifoldCount,
                       int islandId) override {
        if (islandId < 0) {
            // Islands are not split: everything is one group.
            solver.solveGroup(islandBodies, bodyCount, islandManifolds, manifoldCount, sorted,
                              sortedCount, info, draw, &dispatcher);
            return;
        }
        auto [first, last] = FindJoints(islandId);
        if (info.m_minimumSolverBatchSize <= 1) {
            solver.solveGroup(islandBodies, bodyCount, islandManifolds, manifoldCount, first,
                              static_cast<int>(last - first), info, draw, &dispatcher);
            return;
        }
        // Copied because the island manager reuses its body array for the next island, while a
        // batch may outlive several.
        for (int i = 0; i < bodyCount; ++i)
            bodies.push_back(islandBodies[i]);
        for (int i = 0; i < manifoldCount; ++i)
            manifolds.push_back(islandManifolds[i]);
        for (btTypedConstraint** joint = first; joint != last; ++joint)
            joints.push_back(*joint);
        // Bodies don't count towards the batch. With a minimum of 128, 100 contacts and 28 joints
        // still wait; one more of either triggers the solve.
        if (joints.size() + manifolds.size() > info.m_minimumSolverBatchSize) SolveBatch();
    }

    void SolveBatch() {
        // An empty array has no element 0 to point at, so null goes with a count of zero. All
        // three can be empty in the final call after the last island.
        solver.solveGroup(bodies.size() ? &bodies[0] : nullptr, bodies.size(),
                          manifolds.size() ? &manifolds[0] : nullptr, manifolds.size(),
                          joints.size() ? &joints[0] : nullptr, joints.size(), info, draw,
                          &dispatcher);
        bodies.resize(0);
        manifolds.resize(0);
        joints.resize(0);
    }

  private:
    std::pair<btTypedConstraint**, btTypedConstraint**> FindJoints(int islandId) const {
        btTypedConstraint** end = sorted + sortedCount;
        // Both binary searches rely on the joints being sorted by IslandOf. With islands 2, 2, 5,
        // 7, asking for 5 gives positions 2 to 3, and asking for 4 gives 2 to 2, an empty range.
        btTypedConstraint** first = std::partition_point(
            sorted, end, [&](const btTypedConstraint* j) { return IslandOf(j) < islandId; });
        btTypedConstraint** last = std::partition_point(
            first, end, [&](const btTypedConstraint* j) { return IslandOf(j) == islandId; });
        return {first, last};
    }

    btConstraintSolver& solver;
    const btContactSolverInfo& info;
    btIDebugDraw* draw;
    btDispatcher& dispatcher;
    // Borrowed from the world's sorted joint array, which must not grow or shrink while this
    // solver is in use.
    btTypedConstraint** sorted;
    int sortedCount;
    btAlignedObjectArray<btCollisionObject*> bodies;
    btAlignedObjectArray<btPersistentManifold*> manifolds;
    btAlignedObjectArray<btTypedConstraint*> joints;
};

}  // namespace

void IslandWorld::addRigidBody(btRigidBody* body) {
    btDiscreteDynamicsWorld::addRigidBody(body);
    NoteLast(m_nonStaticRigidBodies, simulatedIndex, body);
}

void IslandWorld::addRigidBody(btRigidBody* body, int group, int mask) {
    btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
    NoteLast(m_nonStaticRigidBodies, simulatedIndex, body);
}

void IslandWorld::removeRigidBody(btRigidBody* body) {
    // A static body is not in the index, so a false result is expected here and ignored.
    TakeOut(m_nonStaticRigidBodies, simulatedIndex, body);
    // Calls the collision world's version directly: the dynamics world's own removeCollisionObject
    // hands rigid bodies back to removeRigidBody, which would recurse without end.
    btCollisionWorld::removeCollisionObject(body);
}

void IslandWorld::addConstraint(btTypedConstraint* constraint,
                                bool disableCollisionsBetweenLinkedBodies) {
    btDiscreteDynamicsWorld::addConstraint(constraint, disableCollisionsBetweenLinkedBodies);
    NoteLast(m_constraints, jointIndex, constraint);
}

void IslandWorld::removeConstraint(btTypedConstraint* constraint) {
    // Returning early for a joint that isn't held keeps the bodies' references to it from being
    // dropped a second time.
    if (!TakeOut(m_constraints, jointIndex, constraint)) return;
    constraint->getRigidBodyA().removeConstraintRef(constraint);
    constraint->getRigidBodyB().removeConstraintRef(constraint);
}

void IslandWorld::solveConstraints(btContactSolverInfo& solverInfo) {
    // Islands are told asleep or awake first, so that only the joints that will be solved are
    // sorted: the joints of sleeping ragdolls, and of kinematic bones riding an animated figure,
    // are most of a level's.
    m_islandManager->buildIslands(getDispatcher(), this);
    const bool split = m_islandManager->getSplitIslands();
    m_sortedConstraints.resize(0);
    for (int i = 0; i < m_constraints.size(); ++i)
        if (!split || Solved(m_constraints[i])) m_sortedConstraints.push_back(m_constraints[i]);
    // Stable, so that the joints of one island are solved in the order they were added.
    btTypedConstraint** sorted = m_sortedConstraints.size() ? &m_sortedConstraints[0] : nullptr;
    std::stable_sort(sorted, sorted + m_sortedConstraints.size(), ByIsland());
    IslandSolver islands(*m_constraintSolver, solverInfo, getDebugDrawer(), *getDispatcher(),
                         sorted, m_sortedConstraints.size());
    m_constraintSolver->prepareSolve(getNumCollisionObjects(), getDispatcher()->getNumManifolds());
    m_islandManager->processIslands(getDispatcher(), this, &islands);
    // Solves whatever islands were left below the batch minimum; without this their bodies and
    // contacts would go unsolved this step.
    islands.SolveBatch();
    m_constraintSolver->allSolved(solverInfo, getDebugDrawer());
}

void IslandWorld::predictUnconstraintMotion(btScalar timeStep) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody& body = *m_nonStaticRigidBodies[i];
        // Inactive bodies keep their velocity and predicted transform untouched, so sleeping ones
        // cost only this test.
        if (body.isStaticOrKinematicObject() || !body.isActive()) continue;
        body.setLinearVelocity(body.getLinearVelocity() * Kept(body.getLinearDamping(), timeStep));
        body.setAngularVelocity(body.getAngularVelocity() *
                                Kept(body.getAngularDamping(), timeStep));
        body.predictIntegratedTransform(timeStep, body.getInterpolationWorldTransform());
    }
}

// Returns the share of velocity left after `step` seconds, (1 - damping)^step: damping 0.19 over
// half a second keeps 0.9. Exact comparison suffices, because bodies with the same drag pass
// identical values in each step of the same length. Once the table is full, further values are
// computed anew each time, with the same result.
btScalar IslandWorld::Kept(btScalar damping, btScalar step) {
    for (const Damping& known : dampings)
        if (known.damping == damping && known.step == step) return known.kept;
    const btScalar kept = btPow(btScalar(1) - damping, step);
    constexpr std::size_t kKnownDampings = 16;  // more than a level's drags
    if (dampings.size() < kKnownDampings) dampings.push_back({damping, step, kept});
    return kept;
}

void IslandWorld::createPredictiveContacts(btScalar timeStep) {
    // A zero threshold means continuous collision is off for that body. One body with it on is
    // enough to need Bullet's full pass.
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
        if (m_nonStaticRigidBodies[i]->getCcdSquareMotionThreshold() != 0)
            return btDiscreteDynamicsWorld::createPredictiveContacts(timeStep);
    // Contacts predicted in an earlier step must still go, even when no body now asks for new
    // ones.
    releasePredictiveContacts();
}

void IslandWorld::saveKinematicState(btScalar timeStep) {
    const btVector3 still(0, 0, 0);
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btRigidBody* body = btRigidBody::upcast(m_collisionObjects[i]);
        if (!body || !body->isKinematicObject() || body->getActivationState() == ISLAND_SLEEPING)
            continue;
        // The interpolation transform holds the pose saved at the last step, so equality means the
        // body hasn't moved since. Its velocities must be zeroed, or a platform that stopped would
        // go on dragging what touches it at its former speed.
        if (body->getWorldTransform() == body->getInterpolationWorldTransform()) {
            body->setLinearVelocity(still);
            body->setAngularVelocity(still);
            body->setInterpolationLinearVelocity(still);
            body->setInterpolationAngularVelocity(still);
        } else {
            // Derives the velocities from the change of pose over the step, then saves the new
            // pose for the next comparison.
            body->saveKinematicState(timeStep);
        }
    }
}

}  // namespace scurry
