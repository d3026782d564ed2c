// A behaviour that writes every hook it receives into a shared journal, for order tests.
#pragma once

#include "platform/core/Component.h"

#include <string>
#include <vector>

namespace scurry::test {

class Probe : public Behaviour {
    SCURRY_COMPONENT(Probe)

  public:
    /// Where every probe writes; set by the test, which keeps it alive past the world.
    static inline std::vector<std::string>* journal = nullptr;
    std::string label;

    void Fields(FieldVisitor& f) override {
        Behaviour::Fields(f);
        f("label", label);
    }

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDestroy() override { Note("OnDestroy"); }

  private:
    void Note(const char* hook) {
        if (journal) journal->push_back(label + "." + hook);
    }
};

}  // namespace scurry::test
