// Small component and record types for the data tests: between them they use every kind of field.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Template.h"
#include "platform/data/DataPack.h"
#include "platform/data/RecordRegistry.h"

#include <span>
#include <string>
#include <vector>

namespace scurry::test {

enum class Loop { Restart, Yoyo, Incremental };
inline std::span<const EnumEntry> EnumEntries(Loop) {
    static constexpr EnumEntry entries[]{{"Restart", 0}, {"Yoyo", 1}, {"Incremental", 2}};
    return entries;
}

struct Tween {
    float duration = 0;
    Loop loop = Loop::Restart;
    void Fields(FieldVisitor& f) {
        f("duration", duration);
        f("loop", loop);
    }
};

/// One lane kind: a record that refers to templates and checks itself.
class Lane final : public Asset {
  public:
    static constexpr std::string_view kTypeName = "Lane";
    bool isTrain = false;
    float width = 0;
    std::vector<Ref<Template>> vehicles;
    void Fields(FieldVisitor& f) {
        f("isTrain", isTrain);
        f("width", width);
        f("vehicles", vehicles);
    }
    void Validate(Faults& faults) const {
        if (isTrain && vehicles.size() < 2)
            faults.At("vehicles").Error("a train needs a locomotive and a wagon");
    }
};

/// A record without checks of its own.
class Note final : public Asset {
  public:
    static constexpr std::string_view kTypeName = "Note";
    std::string text;
    void Fields(FieldVisitor& f) { f("text", text); }
};

/// Holds one field of each kind.
class Gadget : public Behaviour {
    SCURRY_COMPONENT(Gadget)

  public:
    bool flag = false;
    int count = 0;
    float speed = 0;
    std::string label;
    Vec2 anchor{0, 0};
    Vec3 offset{0, 0, 0};
    Quat turn{1, 0, 0, 0};
    Rgba tint;
    Loop loop = Loop::Restart;
    Tween tween;
    std::vector<Tween> tweens;
    std::vector<int> numbers;
    Ref<GameObject> target;
    Ref<Gadget> partner;
    Ref<Node> anchorNode;
    Ref<Lane> lane;
    Ref<Template> prefab;
    std::vector<Ref<Lane>> lanes;

    void Fields(FieldVisitor& f) override {
        Behaviour::Fields(f);
        f("flag", flag);
        f("count", count);
        f("speed", speed);
        f("label", label);
        f("anchor", anchor);
        f("offset", offset);
        f("turn", turn);
        f("tint", tint);
        f("loop", loop);
        f("tween", tween);
        f("tweens", tweens);
        f("numbers", numbers);
        f("target", target);
        f("partner", partner);
        f("anchorNode", anchorNode);
        f("lane", lane);
        f("prefab", prefab);
        f("lanes", lanes);
    }
};

/// Writes its creation and first-frame hooks into a shared journal.
class Journal : public Behaviour {
    SCURRY_COMPONENT(Journal)

  public:
    static inline std::vector<std::string>* entries = nullptr;
    /// A reference that should already point at its target when the creation hook runs.
    Ref<Gadget> seen;
    bool seenOnAwake = false;

    void Fields(FieldVisitor& f) override {
        Behaviour::Fields(f);
        f("seen", seen);
    }
    void Awake() override {
        seenOnAwake = static_cast<bool>(seen);
        Write("Awake");
    }
    void Start() override { Write("Start"); }

  private:
    void Write(const char* hook) {
        if (entries) entries->push_back(GetGameObject().name + "." + hook);
    }
};

/// Holds a reference it cannot do without, and one it can.
class Leash : public Behaviour {
    SCURRY_COMPONENT(Leash)

  public:
    Ref<Gadget> gadget;
    Ref<Gadget> spare;
    void Fields(FieldVisitor& f) override {
        Behaviour::Fields(f);
        f("gadget", gadget, Required);
        f("spare", spare);
    }
};

/// The registries every data test loads with.
struct TestTypes {
    ComponentRegistry components;
    RecordRegistry records = RecordRegistry::WithEngineRecords();
    TestTypes() {
        components.Register<Gadget>();
        components.Register<Journal>();
        components.Register<Leash>();
        records.Register<Lane>();
        records.Register<Note>();
    }
    DataTypes Types() const { return {components, records}; }
};

}  // namespace scurry::test
