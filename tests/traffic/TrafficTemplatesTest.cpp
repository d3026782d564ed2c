// The default pack's vehicles, lane tiles, pickup and warning sign, as the generator and the
// crowd's members meet them.
#include "TrafficFixture.h"

#include "flow/GameTypes.h"
#include "level/RoadData.h"
#include "platform/data/DataPack.h"
#include "platform/data/LayerTable.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/WorldText.h"
#include "traffic/Multiplier.h"
#include "traffic/TrainWarner.h"

#include <gtest/gtest.h>

#include <set>

namespace scurry::test {
namespace {

/// Stands in for a crowd member: keeps the tags of what it touched.
class Probe final : public Behaviour {
    SCURRY_COMPONENT(Probe)

  public:
    // Each set keeps a tag once, so a test can ask whether something was ever touched, but not how
    // often or in what order.
    std::set<std::string> hit, entered, stayed, left;
    bool leftAPassedCar = false;

    void OnCollisionEnter(const Collision& collision) override {
        hit.insert(collision.GetGameObject().tag);
    }
    void OnTriggerEnter(Collider& other) override { entered.insert(other.GetGameObject().tag); }
    void OnTriggerStay(Collider& other) override { stayed.insert(other.GetGameObject().tag); }
    void OnTriggerExit(Collider& other) override {
        left.insert(other.GetGameObject().tag);
        // Counts as passed only when the car's x is below the probe's own x at the moment of
        // leaving. Members walk along +X past a car at x = 0, so backing out on the near side at x
        // = -2 leaves the flag false, while leaving at x = 2 sets it. Nothing resets the flag
        // afterwards.
        if (other.GetComponent<Car>() && other.GetNode().Position().x < GetNode().Position().x)
            leftAPassedCar = true;
    }
};

// Loads the default pack afresh for each test and offers helpers that put its templates, and
// hand-moved members, into the fixture's scene. A failed load leaves the pack null, which is why
// each test asserts it before calling Layer or Kind.
class TrafficTemplatesTest : public TrafficFixture {
  protected:
    // Both registries have to be declared above the pack: members are initialised in declaration
    // order, and the pack's initialiser already reads them.
    ComponentRegistry components = GameComponents();
    RecordRegistry records = GameRecords();
    std::unique_ptr<DataPack> pack = LoadDefaultPack();

    std::unique_ptr<DataPack> LoadDefaultPack() {
        DataPack::LoadResult loaded = DataPack::Load(SCURRY_DATA_DIR, {components, records});
        if (!loaded.pack) return nullptr;
        const LayerTable& table = loaded.pack->Layers();
        CollisionLayers& layers = world.Service<PhysicsWorld>().Layers();
        // Gives the physics world the pack's own collision table, so that contacts in these tests
        // follow the shipped data. Starting b at a visits each pair once, a layer with itself
        // included: three layers give 00, 01, 02, 11, 12 and 22.
        for (int a = 0; a < table.Count(); ++a)
            for (int b = a; b < table.Count(); ++b)
                layers.SetLayerCollision(a, b, table.Collide(a, b));
        // The pack is a member of a local object, so it is not moved implicitly on return, and a
        // unique_ptr cannot be copied.
        return std::move(loaded.pack);
    }

    int Layer(std::string_view name) const {
        for (int i = 0; i < pack->Layers().Count(); ++i)
            if (pack->Layers().Name(i) == name) return i;
        // An unknown name fails the test but does not stop it; the caller carries on with layer 0.
        ADD_FAILURE() << "no layer " << name;
        return 0;
    }

    const RoadData& Kind(std::string_view name) const {
        const RoadData* kind = pack->FindRecord<RoadData>(name);
        // A reference cannot stand for "not found", so a missing record throws, and GoogleTest
        // reports the exception as a failure of the running test.
        if (!kind) throw std::runtime_error("no lane kind " + std::string(name));
        return *kind;
    }

    GameObject& Make(const Template& original, Node* parent = nullptr) {
        return scene.Instantiate(original, parent);
    }

    /// A member-like body on the crowd's layer, moved by hand.
    Probe& MakeMember(Vec3 at) {
        GameObject& member = scene.CreateObject("Member");
        member.tag = "Player";
        member.layer = Layer("Crowd");
        member.GetNode().SetPosition(at);
        RigidBody& body = member.AddComponent<RigidBody>();
        // Without gravity the member keeps the height it was placed at, and only Walk or a test's
        // own loop moves it along.
        body.SetUseGravity(false);
        CapsuleCollider& capsule = member.AddComponent<CapsuleCollider>();
        capsule.SetCenter({0, 0.5f, 0});
        return member.AddComponent<Probe>();
    }

    /// Walks the member along +X by `distance` at the crowd's pace, a step at a time.
    void Walk(Probe& member, float distance) {
        RigidBody& body = *member.GetComponent<RigidBody>();
        // The cast drops an unfinished step: 2.5 gives 25 steps, while 0.25 would give two and
        // cover only 0.2.
        const int steps = static_cast<int>(distance / 0.1f);
        for (int i = 0; i < steps; ++i) {
            // A physics step follows each small move, so contacts are reported along the way. One
            // jump over the whole distance could carry the member past a car without touching it.
            body.SetPosition(body.Position() + Vec3(0.1f, 0, 0));
            Steps(1);
        }
    }

    /// One vehicle from `original` standing on a lane along Z at x = 0, its middle at z = 0.
    Car& Park(const Template& original) {
        Line& lane = MakeLane(0, 50, -50);
        Car& car = *Make(original, &lane.GetNode()).GetComponent<Car>();
        // The path is needed only while PlaceOnPath runs. A distance of 50 from the start at z =
        // 50 is halfway to z = -50, hence z = 0; clearing the path any earlier would leave nothing
        // to place the car on.
        car.followedPath = &PathOf(lane);
        car.distanceTravelled = 50;
        car.PlaceOnPath();
        car.followedPath = nullptr;  // parked
        return car;
    }
};

TEST_F(TrafficTemplatesTest, EveryVehicleIsAFreeBodyHeldOnItsPathAndTaggedAsItKills) {
    ASSERT_TRUE(pack);
    for (std::string_view name : {"RoadCar", "RoadBike", "RoadTrain", "RoadBoat"}) {
        const RoadData& kind = Kind(name);
        // An empty list would let the loop below pass without having checked a single vehicle.
        ASSERT_FALSE(kind.movingObjectprefabs.empty()) << name;
        for (const Ref<Template>& original : kind.movingObjectprefabs) {
            SCOPED_TRACE(original->Name());
            GameObject& vehicle = Make(*original);
            const Car* car = vehicle.GetComponent<Car>();
            ASSERT_NE(car, nullptr);
            // The reference must lead to the body of this very instance, so that moving the car
            // moves the object that was just created.
            ASSERT_EQ(car->rigid.Get(), vehicle.GetComponent<RigidBody>());
            EXPECT_FALSE(car->rigid->IsKinematic());
            EXPECT_FALSE(car->rigid->UseGravity());
            EXPECT_EQ(car->endOfPathInstruction, EndOfPathInstruction::Loop);
            // A boat differs from the other vehicles in that its root must not carry the deadly
            // tag. What a member touches is a trigger on a child, and one step up from that child
            // is the object with the Car.
            const bool boat = name == "RoadBoat";
            EXPECT_EQ(vehicle.CompareTag("Death"), !boat);
            if (boat) {
                Node* deck = vehicle.GetNode().Find("Boat");
                ASSERT_NE(deck, nullptr);
                EXPECT_TRUE(deck->GetGameObject().CompareTag("Boat"));
                const Collider* cover = deck->GetGameObject().GetComponent<Collider>();
                ASSERT_NE(cover, nullptr);
                EXPECT_TRUE(cover->IsTrigger());
                EXPECT_EQ(deck->Parent()->GetGameObject().GetComponent<Car>(), car);
            } else {
                int solid = 0;
                int zones = 0;
                // The conditional selects one of the two counters itself, and the increment then
                // applies to that counter.
                for (const Collider* collider : vehicle.GetComponents<Collider>())
                    ++(collider->IsTrigger() ? zones : solid);
                EXPECT_EQ(solid, 1);
                EXPECT_EQ(zones, 1) << "the near-miss zone";
            }
        }
    }
}

// The two members start level with each other and differ only in z. The first walks from x = -3 to
// -0.5 into the solid body; the second goes on to x = 3 and so comes out on the far side. Solid
// contact shows up in hit and the near-miss zone in left, both under the same tag.
TEST_F(TrafficTemplatesTest, AMemberWalkingIntoACarHitsDeathAndOneDodgingItIsCloseOnly) {
    ASSERT_TRUE(pack);
    Park(*Kind("RoadCar").movingObjectprefabs.front());
    Probe& struck = MakeMember({-3, 0, 0});
    Probe& dodger = MakeMember({-3, 0, 2.6f});  // just ahead of the bumper
    Walk(struck, 2.5f);
    Walk(dodger, 6);
    EXPECT_TRUE(struck.hit.contains("Death"));
    EXPECT_FALSE(dodger.hit.contains("Death"));
    EXPECT_TRUE(dodger.left.contains("Death"));
    EXPECT_TRUE(dodger.leftAPassedCar) << "left the zone of a car it had passed";
}

TEST_F(TrafficTemplatesTest, AMemberOnABoatIsCoveredAndOneBesideItIsInWater) {
    ASSERT_TRUE(pack);
    const RoadData& water = Kind("RoadBoat");
    Car& boat = Park(*water.movingObjectprefabs.front());
    for (float z : {-4.0f, 0.0f, 4.0f})
        Make(*water.roadprefabs.front()).GetNode().SetPosition({0, 0, z});
    Probe& aboard = MakeMember({0, 0, 0});
    Probe& swimmer = MakeMember({0, 0, 5});
    Steps(2);
    // Being aboard does not end the contact with the water. Both members touch it, and only the
    // additional "Boat" contact tells them apart.
    EXPECT_TRUE(aboard.stayed.contains("Boat"));
    EXPECT_TRUE(aboard.stayed.contains("Water"));
    EXPECT_FALSE(swimmer.stayed.contains("Boat"));
    EXPECT_TRUE(swimmer.stayed.contains("Water"));
    EXPECT_TRUE(aboard.hit.empty()) << "nothing solid on a boat to bump into";
    EXPECT_FALSE(boat.GetGameObject().CompareTag("Death"));
}

// Three members at different z cross together from x = -4 to x = 4, and after each step any member
// touching water must be touching the boat too.
TEST_F(TrafficTemplatesTest, ACrowdCrossingOnABoatNeverStandsInOpenWater) {
    ASSERT_TRUE(pack);
    const RoadData& water = Kind("RoadBoat");
    Park(*water.movingObjectprefabs.front());
    for (float z : {-10.0f, 0.0f})
        Make(*water.roadprefabs.front()).GetNode().SetPosition({0, 0, z});
    std::vector<Probe*> members;
    for (float z : {-1.5f, 0.0f, 1.5f})
        members.push_back(&MakeMember({-4, 0, z}));
    int wet = 0;
    for (int step = 0; step < 80; ++step) {  // 8 units across a river 5 wide
        for (Probe* member : members) {
            // Cleared before each step so that the set describes that step alone. Otherwise a
            // "Boat" from an earlier step would hide open water met later on.
            member->stayed.clear();
            RigidBody& body = *member->GetComponent<RigidBody>();
            body.SetPosition(body.Position() + Vec3(0.1f, 0, 0));
        }
        Steps(1);
        for (const Probe* member : members) {
            if (!member->stayed.contains("Water")) continue;
            ++wet;
            EXPECT_TRUE(member->stayed.contains("Boat"))
                << "in open water at x = " << member->GetNode().Position().x;
        }
    }
    // Had no member ever touched water, the check in the loop would never have run, and the test
    // would pass without proving anything.
    EXPECT_GT(wet, 0);
}

TEST_F(TrafficTemplatesTest, ThePickupIsTakenThroughItsMultiplierTrigger) {
    ASSERT_TRUE(pack);
    ASSERT_TRUE(pack->FindTemplate("Multiplier"));
    tuning.maxZ = 18;
    tuning.allMultipliers.clear();
    // The lookup yields const records while the tuning list holds plain pointers, hence the cast.
    // The list is complete before the weights are set and before the pickup is initialised.
    for (std::string_view kind : {"PlusTwo", "PlusFive", "PlusTen"})
        tuning.allMultipliers.push_back(
            const_cast<MultiplierData*>(pack->FindRecord<MultiplierData>(kind)));
    tuning.SetMultiplierWeight();

    GameObject& lane = scene.CreateObject("Road");
    lane.GetNode().SetPosition({0, 0, -30});
    Multiplier& pickup =
        *Make(*pack->FindTemplate("Multiplier"), &lane.GetNode()).GetComponent<Multiplier>();
    pickup.lineID = 1;
    pickup.Initialisation();
    EXPECT_TRUE(pickup.rigid->IsKinematic());
    // Which of the three kinds is chosen does not matter: the expected text is built from the
    // entry at the chosen index, so a value of 5 must read "+5".
    EXPECT_EQ(pickup.text->text, "+" + std::to_string(tuning.allMultipliers[pickup.skinID]->value));

    // Two units along z = -18 take the member from x = -2 to x = 0, the lane's own x.
    Probe& member = MakeMember({-2, 0, -18});
    Walk(member, 2);
    ASSERT_TRUE(member.entered.contains("Multiplier"));
    GameObject* trigger = nullptr;
    // The tagged trigger is looked for among the direct children, because a member that touches it
    // has to find the Multiplier exactly one parent up.
    for (Node* child : pickup.GetNode().Children())
        if (child->GetGameObject().CompareTag("Multiplier")) trigger = &child->GetGameObject();
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->GetComponent<Collider>()->IsTrigger());
    EXPECT_EQ(trigger->GetNode().Parent()->GetGameObject().GetComponent<Multiplier>(), &pickup);
}

TEST_F(TrafficTemplatesTest, TheSharedTemplatesCarryWhatTheGeneratorSets) {
    ASSERT_TRUE(pack);
    EXPECT_TRUE(Make(*pack->FindTemplate("Path")).GetComponent<BezierPathComponent>());
    const TrainWarner* warner =
        Make(*pack->FindTemplate("TrainWarner")).GetComponent<TrainWarner>();
    ASSERT_NE(warner, nullptr);
    EXPECT_TRUE(warner->text);
    const RoadData& train = Kind("RoadTrain");
    // Stops the test before the two lookups by index below, which would be undefined on a shorter
    // list. Their order matters too: the locomotive comes first and the wagon second.
    ASSERT_GE(train.movingObjectprefabs.size(), 2u);
    EXPECT_EQ(train.movingObjectprefabs[0]->Name(), "Locomotive");
    EXPECT_EQ(train.movingObjectprefabs[1]->Name(), "Wagon");
}

}  // namespace
}  // namespace scurry::test
