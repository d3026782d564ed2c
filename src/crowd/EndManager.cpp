#include "crowd/EndManager.h"

#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/Random.h"
#include "platform/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace scurry {

namespace {
// Draws in a row that may fail before the seat layout gives up on finding room for another seat.
constexpr int kMaxTries = 100;
}  // namespace

void EndManager::Fields(FieldVisitor& f) {
    Behaviour::Fields(f);
    f("skin", skin, Required);
    f("centerRef", centerRef, Required);
    f("positionsNumber", positionsNumber);
    f("circleradius", circleradius);
    f("step", step);
    f("characterJump", characterJump);
    f("jumpHeigh", jumpHeigh);
    f("percentMaxBeforeBloating", percentMaxBeforeBloating);
}

void EndManager::Validate(CheckReport& report) const {
    if (positionsNumber < 1) report.Error("positionsNumber", "the bus needs at least one seat");
    if (percentMaxBeforeBloating < 0 || percentMaxBeforeBloating >= 1)
        report.Warning("percentMaxBeforeBloating",
                       "should lie in [0, 1): the bus will not bloat before it is full");
}

void EndManager::Initialiation() {
    // A hop still in the air from the last win must not count a landing on the emptied bus.
    for (TweenHandle& hop : hops)
        hop.Kill();
    hops.clear();
    points = CreateAllPosition();
    numberArrived = -1;
    CharacterArriveOnBus();
}

std::vector<Vec3> EndManager::CreateAllPosition() {
    std::vector<Vec3> seats;
    int tries = 0;
    while (static_cast<int>(seats.size()) < positionsNumber) {
        const Vec2 disc = Random::InsideUnitCircle();
        const Vec3 candidate{disc.x * circleradius, 0, disc.y * circleradius};
        const bool rejected = std::any_of(seats.begin(), seats.end(), [&](const Vec3& seat) {
            return glm::distance(seat, candidate) < step;
        });
        if (!rejected) {
            seats.push_back(candidate);
            tries = 0;
        }
        if (++tries == kMaxTries) break;
    }
    Log::Debug("Exiting with " + std::to_string(seats.size()) + " position on " +
               std::to_string(positionsNumber));
    std::sort(seats.begin(), seats.end(),
              [](const Vec3& a, const Vec3& b) { return glm::length(a) < glm::length(b); });
    return seats;
}

void EndManager::CharacterArriveOnBus() {
    ++numberArrived;
    const int threshold =
        static_cast<int>(std::ceil(percentMaxBeforeBloating * static_cast<float>(positionsNumber)));
    float t;
    if (positionsNumber > threshold) {
        t = static_cast<float>(numberArrived - threshold) /
            static_cast<float>(positionsNumber - threshold);
    } else {
        // No seats are left to bloat over (a threshold of 1 or more): the bus swells at once when
        // it is full instead of dividing by zero.
        t = numberArrived >= positionsNumber ? 1.0f : 0.0f;
    }
    skin->SetBlendShapeWeight(100 - 100 * Clamp01(t));
}

void EndManager::LaunchEndAnimation(std::vector<Ref<Character>>& crowd) {
    std::sort(crowd.begin(), crowd.end(), [](const Ref<Character>& a, const Ref<Character>& b) {
        return a->GetNode().Position().x < b->GetNode().Position().x;
    });
    std::reverse(crowd.begin(), crowd.end());

    const Ref<EndManager> bus(this);
    for (std::size_t i = 0; i < crowd.size(); ++i) {
        Character& member = *crowd[i];
        const Vec3 seat = centerRef->Position() + SeatOf(i);
        hops.push_back(Tweens::Jump(member.GetNode(), seat, jumpHeigh, 1, characterJump.duration)
                           .SetEase(characterJump.ease)
                           .SetDelay(characterJump.delay * static_cast<float>(i))
                           .OnComplete([bus] {
                               if (bus) bus->CharacterArriveOnBus();
                           }));
        member.StopPhysics();
    }
}

Vec3 EndManager::SeatOf(std::size_t index) const {
    // More members than seats: the later ones share the seats from the middle outwards again.
    if (points.empty()) return {0, 0, 0};
    return points[index % points.size()];
}

}  // namespace scurry
