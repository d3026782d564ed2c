// The island solve finds the joints of each awake island without scanning them all, takes bodies
// and joints out without searching for them, and solves what Bullet's own does.
#include "platform/physics/detail/IslandWorld.h"

#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace scurry {
namespace {

// A ground, some lone falling boxes and a few chains of hinged boxes, of a few drags, in any
// Bullet world.
template <class WorldType>
struct Pile {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    WorldType world{&dispatcher, &broadphase, &solver, &configuration};
    btBoxShape groundShape{btVector3(50, 0.5f, 50)};
    btBoxShape boxShape{btVector3(0.2f, 0.2f, 0.2f)};
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btTypedConstraint>> joints;

    /// `links` boxes to a chain.
    explicit Pile(int links = 5) {
        Add(0, &groundShape, btVector3(0, -0.5f, 0));
        for (int i = 0; i < 40; ++i)
            Add(1, &boxShape, btVector3(0.5f * (i % 8), 1 + 0.5f * (i / 8), 3));
        for (int chain = 0; chain < 6; ++chain) {
            btRigidBody* previous = nullptr;
            for (int link = 0; link < links; ++link) {
                btRigidBody* body =
                    Add(1, &boxShape, btVector3(1.5f * chain, 2 + 0.45f * link, -2 + 0.1f * link));
                if (previous) Join(*previous, *body);
                previous = body;
            }
        }
    }

    /// The largest distance between the two ends of a joint.
    float WidestJointGap() const {
        float widest = 0;
        for (const auto& joint : joints) {
            const auto& hinge = static_cast<const btHingeConstraint&>(*joint);
            const btVector3 a =
                hinge.getRigidBodyA().getWorldTransform() * hinge.getAFrame().getOrigin();
            const btVector3 b =
                hinge.getRigidBodyB().getWorldTransform() * hinge.getBFrame().getOrigin();
            widest = std::max(widest, (a - b).length());
        }
        return widest;
    }

    ~Pile() {
        for (auto& joint : joints)
            world.removeConstraint(joint.get());
        for (auto& body : bodies)
            world.removeRigidBody(body.get());
    }

    btRigidBody* Add(float mass, btCollisionShape* shape, const btVector3& at) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform.setOrigin(at);
        // Drags of a few kinds, as a level's bodies have.
        const float drags[] = {0, 0.1f, 0.3f};
        info.m_linearDamping = drags[bodies.size() % 3];
        info.m_angularDamping = drags[(bodies.size() + 1) % 3];
        bodies.push_back(std::make_unique<btRigidBody>(info));
        world.addRigidBody(bodies.back().get());
        return bodies.back().get();
    }

    void Join(btRigidBody& a, btRigidBody& b) {
        const btVector3 axis(1, 0, 0);
        joints.push_back(std::make_unique<btHingeConstraint>(a, b, btVector3(0, 0.225f, 0),
                                                             btVector3(0, -0.225f, 0), axis, axis));
        world.addConstraint(joints.back().get(), true);
    }

    std::vector<unsigned char> Poses() const {
        std::vector<unsigned char> bytes;
        for (const auto& body : bodies) {
            const btTransform& t = body->getWorldTransform();
            const btQuaternion q = t.getRotation();
            const float values[] = {t.getOrigin().x(),
                                    t.getOrigin().y(),
                                    t.getOrigin().z(),
                                    q.x(),
                                    q.y(),
                                    q.z(),
                                    q.w()};
            const auto* raw = reinterpret_cast<const unsigned char*>(values);
            bytes.insert(bytes.end(), raw, raw + sizeof values);
        }
        return bytes;
    }
};

// With one joint to an island, which is the order of its joints, the solve is Bullet's own.
TEST(IslandWorldTest, SolvesLoneBodiesAndJointedPairsExactlyAsBulletDoes) {
    Pile<btDiscreteDynamicsWorld> stock(2);
    Pile<IslandWorld> ours(2);
    for (int step = 0; step < 150; ++step) {
        // A kick now and then keeps islands waking, merging and splitting.
        if (step % 30 == 0) {
            const btVector3 kick(0.5f, 4, -1);
            stock.bodies[1 + step / 30]->applyCentralImpulse(kick);
            stock.bodies[1 + step / 30]->activate();
            ours.bodies[1 + step / 30]->applyCentralImpulse(kick);
            ours.bodies[1 + step / 30]->activate();
        }
        // Lone boxes and joints taken out and put back reorder the world's lists.
        for (const int lone : {5, 20, 33}) {
            if (step == 45) {
                stock.world.removeRigidBody(stock.bodies[lone].get());
                ours.world.removeRigidBody(ours.bodies[lone].get());
            } else if (step == 90) {
                stock.world.addRigidBody(stock.bodies[lone].get());
                ours.world.addRigidBody(ours.bodies[lone].get());
            }
        }
        for (const int joint : {0, 3}) {
            if (step == 15) {
                stock.world.removeConstraint(stock.joints[joint].get());
                ours.world.removeConstraint(ours.joints[joint].get());
            } else if (step == 60) {
                stock.world.addConstraint(stock.joints[joint].get(), true);
                ours.world.addConstraint(ours.joints[joint].get(), true);
            }
        }
        stock.world.stepSimulation(0.02f, 0, 0.02f);
        ours.world.stepSimulation(0.02f, 0, 0.02f);
        ASSERT_EQ(stock.Poses(), ours.Poses()) << "after step " << step;
    }
    EXPECT_NE(stock.Poses(), Pile<IslandWorld>().Poses()) << "the bodies did move";
}

TEST(IslandWorldTest, SolvesEachIslandOnItsOwnWhenBatchingIsOff) {
    Pile<btDiscreteDynamicsWorld> stock(2);
    Pile<IslandWorld> ours(2);
    stock.world.getSolverInfo().m_minimumSolverBatchSize = 1;
    ours.world.getSolverInfo().m_minimumSolverBatchSize = 1;
    for (int step = 0; step < 100; ++step) {
        stock.world.stepSimulation(0.02f, 0, 0.02f);
        ours.world.stepSimulation(0.02f, 0, 0.02f);
    }
    EXPECT_EQ(stock.Poses(), ours.Poses());
}

TEST(IslandWorldTest, ASleepingChainWokenByAKickKeepsItsJoints) {
    Pile<IslandWorld> pile;
    for (int step = 0; step < 600; ++step)
        pile.world.stepSimulation(0.02f, 0, 0.02f);
    // The last link of the first chain: the second body of its only joint, whose first body is
    // still asleep when the step begins.
    btRigidBody& link = *pile.bodies[45];
    const btRigidBody& otherEnd = *pile.bodies[41];
    ASSERT_EQ(link.getActivationState(), ISLAND_SLEEPING);
    ASSERT_EQ(otherEnd.getActivationState(), ISLAND_SLEEPING);
    const btVector3 otherEndBefore = otherEnd.getWorldTransform().getOrigin();
    link.activate();
    link.applyCentralImpulse(btVector3(0, 8, 0));
    for (int step = 0; step < 30; ++step) {
        pile.world.stepSimulation(0.02f, 0, 0.02f);
        ASSERT_LT(pile.WidestJointGap(), 0.06f) << "after step " << step;
    }
    EXPECT_GT((otherEnd.getWorldTransform().getOrigin() - otherEndBefore).length(), 0.05f)
        << "the kick reached the other end of the chain";
}

}  // namespace
}  // namespace scurry
