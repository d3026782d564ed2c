/*
 * Checks that dereferencing a Ref reaches its target when there is one and stops the program with
 * a telling message when there is none. Belfry builds a fresh world in which a Ringer holds its
 * references in a plain field, in a vector and in a nested struct. The death tests on those fields
 * then expect the path to the empty reference, made of the names given in the Fields methods.
 */
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"

#include <gtest/gtest.h>

#include <vector>

namespace scurry {
namespace {

class Bell : public Behaviour {
    SCURRY_COMPONENT(Bell)
  public:
    int rung = 0;
};

struct Rope {
    Ref<Bell> bell;
    void Fields(FieldVisitor& f) { f("bell", bell); }
};

class Ringer : public Behaviour {
    SCURRY_COMPONENT(Ringer)
  public:
    Ref<Bell> bell;
    std::vector<Ref<Bell>> bells;
    Rope rope;
    void Fields(FieldVisitor& f) override {
        Behaviour::Fields(f);
        // Required does not keep code from leaving the reference empty: Belfry sets bells and
        // rope.bell but not this one.
        f("bell", bell, Required);
        f("bells", bells);
        f("rope", rope);
    }
};

// A ringer under a parent, so that the search for the reference's holder walks the tree.
struct Belfry {
    World world;
    // Both references are initialised from world, so world has to stay declared above them.
    Bell& bell;
    Ringer& ringer;
    Belfry()
        : bell(world.ActiveScene().CreateObject("Bell").AddComponent<Bell>()),
          ringer(world.ActiveScene().CreateObject("Ringer").AddComponent<Ringer>()) {
        GameObject& tower = world.ActiveScene().CreateObject("Tower");
        ringer.GetNode().SetParent(&tower.GetNode());
        // Index 1 is left null for the death test on bells[1].
        ringer.bells = {&bell, nullptr};
        ringer.rope.bell = &bell;
    }
};

TEST(NullRefTest, ASetReferenceReachesItsTarget) {
    Belfry belfry;
    belfry.ringer.bell = &belfry.bell;
    ++belfry.ringer.bell->rung;
    ++(*belfry.ringer.bells[0]).rung;
    EXPECT_EQ(belfry.bell.rung, 2);
}

using NullRefDeathTest = ::testing::Test;

TEST(NullRefDeathTest, AnEmptyReferenceStopsNamingItsTypeFieldAndObject) {
    EXPECT_DEATH(
        {
            Belfry belfry;
            ++belfry.ringer.bell->rung;
        },
        "null Ref<Bell> dereferenced: Ringer.bell of object 'Ringer' is empty");
    // The expected text is a regular expression, hence the escaped brackets.
    EXPECT_DEATH(
        {
            Belfry belfry;
            ++(*belfry.ringer.bells[1]).rung;
        },
        "Ringer.bells\\[1\\] of object 'Ringer'");
}

TEST(NullRefDeathTest, AReferenceWhoseTargetWasDestroyedStopsToo) {
    EXPECT_DEATH(
        {
            Belfry belfry;
            belfry.world.ActiveScene().Destroy(belfry.bell.GetGameObject());
            belfry.world.Frame(0.02);
            ++belfry.ringer.rope.bell->rung;
        },
        "null Ref<Bell> dereferenced: Ringer.rope.bell of object 'Ringer'");
}

TEST(NullRefDeathTest, AReferenceThatIsNoFieldStillNamesItsType) {
    EXPECT_DEATH(
        {
            Ref<Bell> loose;
            ++loose->rung;
        },
        "null Ref<Bell> dereferenced: a reference that is no component's field");
}

}  // namespace
}  // namespace scurry
