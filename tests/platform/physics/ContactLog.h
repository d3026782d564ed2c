// A behaviour that writes down every contact hook it receives.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

namespace scurry::test {

// Goes on the object whose hooks are wanted. `entries` keeps every hook in the order received; a
// collision also adds a detailed record to `collisions`, so the n-th "collision" entry belongs to
// the n-th record.
class ContactLog : public Behaviour {
    SCURRY_COMPONENT(ContactLog)

  public:
    struct Entry {
        std::string kind;  // "enter", "stay", "exit", "collision"
        std::string otherTag;
        long step;  // index of the physics step the hook ran in
        // The hook saw a collider that had already left the game: must never happen.
        bool sawGone;
    };
    struct SeenCollision {
        std::string otherTag;
        bool otherHasBody;
        std::vector<ContactPoint> contacts;  // pointers are stale; see the tags below
        std::vector<std::string> thisTags;
        Vec3 relativeVelocity;
    };

    std::vector<Entry> entries;
    std::vector<SeenCollision> collisions;

    void OnTriggerEnter(Collider& other) override { Note("enter", other); }
    void OnTriggerStay(Collider& other) override { Note("stay", other); }
    void OnTriggerExit(Collider& other) override { Note("exit", other); }
    void OnCollisionEnter(const Collision& collision) override {
        Note("collision", *collision.collider);
        // Tags are copied as strings, so they stay readable after the objects are gone. `thisTags`
        // starts empty and is filled below, one tag per contact point in the same order.
        SeenCollision seen{collision.collider->GetGameObject().tag,
                           collision.rigidBody != nullptr,
                           collision.contacts,
                           {},
                           collision.relativeVelocity};
        for (const ContactPoint& c : collision.contacts)
            seen.thisTags.push_back(c.thisCollider->GetGameObject().tag);
        collisions.push_back(std::move(seen));
    }

    int Count(std::string_view kind) const {
        return static_cast<int>(std::count_if(entries.begin(), entries.end(),
                                              [&](const Entry& e) { return e.kind == kind; }));
    }
    int Count(std::string_view kind, std::string_view otherTag) const {
        return static_cast<int>(std::count_if(entries.begin(), entries.end(), [&](const Entry& e) {
            return e.kind == kind && e.otherTag == otherTag;
        }));
    }
    bool SawGone() const {
        return std::any_of(entries.begin(), entries.end(),
                           [](const Entry& e) { return e.sawGone; });
    }

  private:
    void Note(const char* kind, const Collider& other) {
        const Clock& clock = World::Current().GetClock();
        // Worked out while the hook runs, because the state of either side may change later. It
        // also covers this component: a log marked for destruction should not be called either.
        const bool gone = IsDestroyRequested() || other.IsDestroyRequested() ||
                          !other.IsActiveAndEnabled() || !other.IsInSimulation();
        // Rounding to the nearest step matters: a quotient such as 2.9999 must count as step 3,
        // where truncation would give 2 and upset checks for consecutive steps.
        entries.push_back({kind, other.GetGameObject().tag,
                           std::lround(clock.fixedTime / clock.fixedDeltaTime), gone});
    }
};

}  // namespace scurry::test
