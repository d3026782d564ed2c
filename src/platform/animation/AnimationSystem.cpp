#include "platform/animation/AnimationSystem.h"

#include "platform/animation/Animator.h"

#include <algorithm>

namespace scurry {

AnimationSystem::AnimationSystem(World&) {}

void AnimationSystem::Animate(float scaled, float /*real*/) {
    // Evaluation moves bones only; no hook runs, so the list cannot change under the walk.
    for (Animator* animator : live)
        animator->Evaluate(scaled);
}

void AnimationSystem::Add(Animator& animator) {
    if (std::find(live.begin(), live.end(), &animator) == live.end()) live.push_back(&animator);
}

void AnimationSystem::Remove(Animator& animator) {
    std::erase(live, &animator);
}

}  // namespace scurry
