/*
 * Finds which pairs began, went on or ended by merging this step's sorted touches with the pairs
 * of the step before. Both lists must be in order of ids and trigger flag; the new list is filled
 * in that order and swapped into place, so the next update can rely on it. Solid pairs give an
 * event only when they begin, while triggers also report staying and ending.
 */
#include "platform/physics/detail/ContactTracker.h"

#include "platform/physics/Collider.h"

#include <algorithm>
#include <tuple>

namespace scurry {

namespace {

// The first three parts bring a pair's touches together; the order then decides which comes first,
// and the events take their colliders and bodies from that one.
auto Key(const Touch& t) {
    return std::make_tuple(t.idA, t.idB, t.trigger, t.order);
}

bool SamePair(const Touch& x, const Touch& y) {
    return x.idA == y.idA && x.idB == y.idB && x.trigger == y.trigger;
}

// A template because Pair is private to ContactTracker and cannot be named here. The parts must
// match the first three of Key, or the merge would miss pairs.
template <class P>
auto PairKey(const P& p) {
    return std::make_tuple(p.low, p.high, p.trigger);
}

ContactEvent Event(ContactEvent::Kind kind, const Touch& t) {
    ContactEvent event;
    event.kind = kind;
    event.a = t.a;
    event.b = t.b;
    event.bodyA = t.bodyA;
    event.bodyB = t.bodyB;
    return event;
}

// A pair that stopped touching; nothing to say when either collider is gone already.
void End(std::vector<ContactEvent>& events, Collider* a, Collider* b) {
    if (!a || !b) return;
    ContactEvent event;
    event.kind = ContactEvent::Kind::TriggerExit;
    event.a = a;
    event.b = b;
    // A Pair remembers no bodies, so these are the ones attached now.
    event.bodyA = a->AttachedRigidBody();
    event.bodyB = b->AttachedRigidBody();
    events.push_back(std::move(event));
}

}  // namespace

// The range holds all touches of one new pair and must not be empty. A solid pair spread over
// several manifolds still gives one event, with the contacts of each touch gathered by the reader.
void ContactTracker::Begin(const Touch* first, const Touch* last, const ContactReader& read,
                           std::vector<ContactEvent>& events) {
    if (first->trigger) {
        events.push_back(Event(ContactEvent::Kind::TriggerEnter, *first));
        events.push_back(Event(ContactEvent::Kind::TriggerStay, *first));
        return;
    }
    ContactEvent event = Event(ContactEvent::Kind::CollisionEnter, *first);
    for (const Touch* t = first; t != last; ++t)
        read(*t, event);
    events.push_back(std::move(event));
}

void ContactTracker::Update(std::vector<Touch>& touches, const ContactReader& read,
                            std::vector<ContactEvent>& events) {
    std::sort(touches.begin(), touches.end(),
              [](const Touch& x, const Touch& y) { return Key(x) < Key(y); });
    current.clear();
    std::size_t p = 0;
    // For example, with trigger pairs (1,2) and (3,4) before and (1,2) and (2,5) now, (1,2) stays,
    // (2,5) enters, and (3,4) exits in the loop after this one.
    for (std::size_t i = 0; i < touches.size();) {
        std::size_t end = i + 1;
        while (end < touches.size() && SamePair(touches[i], touches[end]))
            ++end;
        const Touch& t = touches[i];
        const auto key = std::make_tuple(t.idA, t.idB, t.trigger);
        // Pairs that ended before this one, in key order.
        for (; p < previous.size() && PairKey(previous[p]) < key; ++p)
            if (previous[p].trigger) End(events, previous[p].a.Get(), previous[p].b.Get());
        if (p < previous.size() && PairKey(previous[p]) == key) {
            current.push_back(std::move(previous[p++]));
            if (t.trigger) events.push_back(Event(ContactEvent::Kind::TriggerStay, t));
        } else {
            current.push_back(Pair{t.idA, t.idB, t.trigger, t.a, t.b});
            Begin(&touches[i], touches.data() + end, read, events);
        }
        i = end;
    }
    for (; p < previous.size(); ++p)
        if (previous[p].trigger) End(events, previous[p].a.Get(), previous[p].b.Get());
    // The old pairs, some of them moved from, wait in current until the next update clears it.
    std::swap(previous, current);
}

}  // namespace scurry
