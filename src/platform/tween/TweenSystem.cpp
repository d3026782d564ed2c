#include "platform/tween/TweenSystem.h"

#include "platform/tween/Tween.h"

#include <algorithm>

namespace scurry {

TweenSystem::TweenSystem(World&) {}

TweenSystem::~TweenSystem() = default;

TweenHandle TweenSystem::Add(std::shared_ptr<Tween> tween) {
    TweenHandle handle{tween};
    (stepping ? joining : running).push_back(std::move(tween));
    return handle;
}

void TweenSystem::Animate(float scaled, float real) {
    stepping = true;
    // Walked by index: callbacks may end any tween or add new ones to `joining`, but nothing is
    // erased from `running` until the walk is over.
    for (std::size_t i = 0; i < running.size(); ++i) {
        Tween& tween = *running[i];
        tween.Advance(tween.ignoreTimeScale ? real : scaled);
    }
    stepping = false;
    Sweep();
}

void TweenSystem::SceneUnloading(Scene&) {
    KillAll(false);
}

template <class Match>
int TweenSystem::KillMatching(const Match& match, bool complete) {
    // A snapshot keeps the matched tweens alive and fixed while their callbacks add or kill others.
    std::vector<std::shared_ptr<Tween>> matched;
    for (auto* list : {&running, &joining})
        for (auto& tween : *list)
            if (tween->IsActive() && match(*tween)) matched.push_back(tween);
    int killed = 0;
    for (auto& tween : matched) {
        if (!tween->IsActive()) continue;  // a callback of an earlier one ended it
        ++killed;
        if (complete) {
            tween->Complete();
        } else {
            tween->End();
        }
    }
    if (!stepping) Sweep();
    return killed;
}

int TweenSystem::Kill(std::string_view id, bool complete) {
    if (id.empty()) return 0;
    return KillMatching([id](const Tween& t) { return t.id == id; }, complete);
}

int TweenSystem::KillTarget(const Object& target, bool complete) {
    return KillMatching([&target](const Tween& t) { return t.HasTarget(target); }, complete);
}

int TweenSystem::KillAll(bool complete) {
    return KillMatching([](const Tween&) { return true; }, complete);
}

bool TweenSystem::IsTweening(std::string_view id) const {
    if (id.empty()) return false;
    for (auto* list : {&running, &joining})
        for (auto& tween : *list)
            if (tween->IsActive() && tween->id == id) return true;
    return false;
}

std::size_t TweenSystem::ActiveCount() const {
    auto active = [](const std::shared_ptr<Tween>& t) { return t->IsActive(); };
    return static_cast<std::size_t>(std::count_if(running.begin(), running.end(), active) +
                                    std::count_if(joining.begin(), joining.end(), active));
}

void TweenSystem::Sweep() {
    running.insert(running.end(), std::make_move_iterator(joining.begin()),
                   std::make_move_iterator(joining.end()));
    joining.clear();
    std::erase_if(running, [](const std::shared_ptr<Tween>& t) { return !t->IsActive(); });
}

}  // namespace scurry
