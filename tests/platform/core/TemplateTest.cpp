/*
 * Checks that instantiating a template or a live object gives a copy with equal fields, and that
 * references are redirected by where their targets lie. A reference to something inside the copied
 * tree must point to its counterpart in the copy, while one to an outside object such as road
 * stays as it is. The components list their members in Fields, and the fixture fills a Car
 * template with a Vehicle that covers these cases.
 */
#include "Probe.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"

#include <gtest/gtest.h>

namespace scurry {
namespace {

// Not a behaviour, yet its own Fields lets a visitor go into it as a nested value.
struct TweenLike {
    float duration = 0;
    int loops = 0;
    void Fields(FieldVisitor& f) {
        f("duration", duration);
        f("loops", loops);
    }
};

enum class Kind { Car, Bike, Train };
// The unnamed argument only picks the overload by its enum type. The array is static because the
// returned span merely points into it and would dangle otherwise.
inline std::span<const EnumEntry> EnumEntries(Kind) {
    static constexpr EnumEntry entries[]{{"Car", 0}, {"Bike", 1}, {"Train", 2}};
    return entries;
}

struct Wheel : Behaviour {
    SCURRY_COMPONENT(Wheel)
  public:
    float radius = 0;
    void Fields(FieldVisitor& f) override {
        // Without this call the fields that the base class lists would be left out of the visit.
        Behaviour::Fields(f);
        f("radius", radius);
    }
};

// A struct listed in a component, with references of its own.
struct Seat {
    Ref<Wheel> nearest;
    Ref<GameObject> rider;
    float height = 0;
    void Fields(FieldVisitor& f) {
        f("nearest", nearest);
        f("rider", rider);
        f("height", height);
    }
};

// Gathers the sorts of field that a copy has to deal with: plain values, an enum, a nested struct,
// lists, and references that stand alone, in a list and inside listed structs.
struct Vehicle : Behaviour {
    SCURRY_COMPONENT(Vehicle)
  public:
    float speed = 0;
    Kind kind = Kind::Car;
    std::string label;
    Vec3 offset{0, 0, 0};
    Rgba colour;
    TweenLike tween;
    std::vector<float> stops;
    Ref<Wheel> frontWheel;
    std::vector<Ref<GameObject>> parts;
    Ref<GameObject> road;
    std::vector<Seat> seats;
    void Fields(FieldVisitor& f) override {
        Behaviour::Fields(f);
        f("speed", speed);
        f("kind", kind);
        f("label", label);
        f("offset", offset);
        f("colour", colour);
        f("tween", tween);
        f("stops", stops);
        f("frontWheel", frontWheel);
        f("parts", parts);
        f("road", road);
        f("seats", seats);
    }
};

class TemplateTest : public ::testing::Test {
  protected:
    std::vector<std::string> templateJournal;
    World world;
    Scene& scene = world.ActiveScene();
    Template car{"Car"};
    // In the scene and not in the template, so references to it must come through unchanged.
    GameObject& road = scene.CreateObject("road");

    void SetUp() override {
        GameObject& wheel = car.CreateObject("wheel", car.Root().GetNode());
        wheel.GetNode().SetLocalPosition({0, 0, 1});
        wheel.tag = "Death";
        wheel.layer = 3;
        wheel.AddComponent<Wheel>().radius = 0.4f;
        Vehicle& vehicle = car.Root().AddComponent<Vehicle>();
        vehicle.speed = 7;
        vehicle.kind = Kind::Bike;
        vehicle.label = "fast";
        vehicle.offset = {1, 2, 3};
        vehicle.colour = {1, 0, 0, 1};
        vehicle.tween = {0.5f, 3};
        vehicle.stops = {1, 2};
        vehicle.frontWheel = wheel.GetComponent<Wheel>();
        // The root itself is listed too, so a reference back to the top of the copied tree is
        // covered.
        vehicle.parts = {&wheel, &car.Root()};
        vehicle.road = &road;
        // The first seat points both into and out of the template, the second has a null next to a
        // reference inside, so each entry has to be treated on its own.
        vehicle.seats = {{wheel.GetComponent<Wheel>(), &road, 0.5f}, {nullptr, &wheel, 0.75f}};
    }
};

TEST_F(TemplateTest, CopyHasEqualFieldsAndItsInternalReferencesPointIntoTheCopy) {
    GameObject& first = scene.Instantiate(car, &road.GetNode());
    GameObject& second = scene.Instantiate(car);

    for (GameObject* copy : {&first, &second}) {
        Vehicle& vehicle = *copy->GetComponent<Vehicle>();
        EXPECT_EQ(vehicle.speed, 7);
        EXPECT_EQ(vehicle.kind, Kind::Bike);
        EXPECT_EQ(vehicle.label, "fast");
        EXPECT_EQ(vehicle.offset, Vec3(1, 2, 3));
        EXPECT_EQ(vehicle.colour, (Rgba{1, 0, 0, 1}));
        EXPECT_EQ(vehicle.tween.loops, 3);
        EXPECT_EQ(vehicle.stops, (std::vector<float>{1, 2}));

        // Found through the node tree and not through the fields under test, which gives an
        // independent value to compare with.
        GameObject& wheel = copy->GetNode().Child(0)->GetGameObject();
        EXPECT_EQ(vehicle.frontWheel.Get(), wheel.GetComponent<Wheel>());
        EXPECT_EQ(vehicle.frontWheel->radius, 0.4f);
        ASSERT_EQ(vehicle.parts.size(), 2u);
        EXPECT_EQ(vehicle.parts[0].Get(), &wheel);
        EXPECT_EQ(vehicle.parts[1].Get(), copy);
        EXPECT_EQ(vehicle.road.Get(), &road) << "references outside the template stay as they are";
        EXPECT_EQ(wheel.tag, "Death");
        EXPECT_EQ(wheel.layer, 3);
        EXPECT_EQ(wheel.GetNode().LocalPosition(), Vec3(0, 0, 1));
    }
    // Each copy has its own wheel; a mapping carried over from the first call to the second would
    // mix them up.
    EXPECT_NE(first.GetComponent<Vehicle>()->frontWheel.Get(),
              second.GetComponent<Vehicle>()->frontWheel.Get());
    EXPECT_EQ(first.GetNode().Parent(), &road.GetNode());
    EXPECT_EQ(car.Root().GetComponent<Vehicle>()->frontWheel.Get(),
              car.Root().GetNode().Child(0)->GetGameObject().GetComponent<Wheel>())
        << "the template itself is untouched";
}

TEST_F(TemplateTest, ReferencesInsideListedStructsPointIntoTheCopy) {
    GameObject& copy = scene.Instantiate(car);
    const Vehicle& vehicle = *copy.GetComponent<Vehicle>();
    GameObject& wheel = copy.GetNode().Child(0)->GetGameObject();
    ASSERT_EQ(vehicle.seats.size(), 2u);
    EXPECT_EQ(vehicle.seats[0].nearest.Get(), wheel.GetComponent<Wheel>());
    EXPECT_EQ(vehicle.seats[0].rider.Get(), &road);
    EXPECT_EQ(vehicle.seats[0].height, 0.5f);
    EXPECT_EQ(vehicle.seats[1].nearest, nullptr);
    EXPECT_EQ(vehicle.seats[1].rider.Get(), &wheel);
    EXPECT_EQ(vehicle.seats[1].height, 0.75f);
}

// The van refers to a sibling outside its own subtree. Copying each child with a separate mapping
// would leave frontWheel pointing at the template's trailer, so the children need one mapping
// between them.
TEST_F(TemplateTest, ChildrenCopiedTogetherReferToOneAnothersCopies) {
    Template holder{"Holder"};
    GameObject& van = holder.CreateObject("van", holder.Root().GetNode());
    GameObject& trailer = holder.CreateObject("trailer", holder.Root().GetNode());
    Wheel& trailerWheel = trailer.AddComponent<Wheel>();
    Vehicle& vehicle = van.AddComponent<Vehicle>();
    vehicle.frontWheel = &trailerWheel;
    vehicle.parts = {&trailer, &road};

    scene.InstantiateChildren(holder.Root());
    GameObject* vanCopy = scene.Find("van");
    GameObject* trailerCopy = scene.Find("trailer");
    // Stops the test here if a copy is missing, since both pointers are dereferenced below.
    ASSERT_TRUE(vanCopy && trailerCopy);
    const Vehicle& copied = *vanCopy->GetComponent<Vehicle>();
    EXPECT_EQ(copied.frontWheel.Get(), trailerCopy->GetComponent<Wheel>());
    ASSERT_EQ(copied.parts.size(), 2u);
    EXPECT_EQ(copied.parts[0].Get(), trailerCopy);
    EXPECT_EQ(copied.parts[1].Get(), &road);
}

TEST_F(TemplateTest, TemplatePartsRunNoHooks) {
    test::Probe::journal = &templateJournal;
    auto probe = std::make_unique<test::Probe>();
    probe->label = "t";
    car.Root().AddComponent(std::move(probe));
    world.Frame(1.0 / 60);
    EXPECT_TRUE(templateJournal.empty());
    scene.Instantiate(car);
    // The two are t.Awake and t.OnEnable; no frame has run since the copy was made, so Start is
    // not among them.
    EXPECT_EQ(templateJournal.size(), 2u)
        << "the copy's creation and enable hooks, not the template's";
}

TEST_F(TemplateTest, CopyOfALiveObjectKeepsItsLocalPoseUnderTheNewParent) {
    GameObject& original = scene.CreateObject("original");
    original.GetNode().SetLocalPosition({1, 0, 0});
    road.GetNode().SetPosition({10, 0, 0});
    GameObject& copy = scene.Instantiate(original, &road.GetNode());
    // Local (1, 0, 0) under a parent at (10, 0, 0) gives 11; keeping the world position would give
    // 1.
    EXPECT_EQ(copy.GetNode().Position(), Vec3(11, 0, 0));
    EXPECT_EQ(copy.name, "original");
}

}  // namespace
}  // namespace scurry
