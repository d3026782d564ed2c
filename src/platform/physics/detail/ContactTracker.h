// Turns the contact points of one step into begin, every-step and end events by comparing the
// touching pairs with those of the step before.
#pragma once

#include "platform/core/Object.h"
#include "platform/physics/detail/ContactEvent.h"

#include <functional>
#include <vector>

namespace scurry {

/// Two colliders touching at some points, as one contact manifold of the simulation holds them.
struct Touch {
    Collider* a = nullptr;  // lower instance id
    Collider* b = nullptr;
    RigidBody* bodyA = nullptr;  // the bodies they belong to, if any
    RigidBody* bodyB = nullptr;
    int idA = 0;
    int idB = 0;
    bool trigger = false;
    int order = 0;  // position in the simulation's report, to keep sorting stable
    // Where the points are, for the simulation to read them back should the pair be new.
    int manifold = 0;
    int firstPoint = 0;
    int pointCount = 0;
};

/// Adds a new solid pair's contact points (one touch's worth) and the bodies' velocities.
using ContactReader = std::function<void(const Touch& touch, ContactEvent& event)>;

class ContactTracker {
  public:
    /// Appends this step's events, in order of the pairs' instance ids, and remembers the pairs.
    /// `touches` is sorted in place.
    void Update(std::vector<Touch>& touches, const ContactReader& read,
                std::vector<ContactEvent>& events);
    int PairCount() const { return static_cast<int>(previous.size()); }

  private:
    // Kept from one step to the next, when colliders may have been freed: hence the Refs.
    struct Pair {
        int low = 0;
        int high = 0;
        bool trigger = false;
        Ref<Collider> a;
        Ref<Collider> b;
    };

    static void Begin(const Touch* first, const Touch* last, const ContactReader& read,
                      std::vector<ContactEvent>& events);

    std::vector<Pair> previous;
    std::vector<Pair> current;
};

}  // namespace scurry
