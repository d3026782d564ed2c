#include "platform/animation/AnimationSystem.h"

#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"

#include <algorithm>

namespace scurry {

AnimationSystem::AnimationSystem(World&) {}

void AnimationSystem::Animate(float scaled, float /*real*/) {
    // Evaluation moves bones only; no hook runs, so the list cannot change under the walk, and
    // no clip changes or goes while samplings of it are shared.
    ++pass;
    animating = true;
    for (Animator* animator : live)
        animator->Evaluate(scaled);
    animating = false;
}

const std::vector<Quat>* AnimationSystem::SharedRotations(const AnimationClip& clip, float time,
                                                          bool loop) {
    if (!animating) return nullptr;
    auto found = std::find_if(sampled.begin(), sampled.end(),
                              [&clip](const Sampled& s) { return s.clip == &clip; });
    if (found == sampled.end()) {
        found = sampled.emplace(sampled.end());
        found->clip = &clip;
    }
    Sampled& s = *found;
    if (s.pass == pass && s.time == time && s.loop == loop) return &s.rotations;
    s.pass = pass;
    s.time = time;
    s.loop = loop;
    s.rotations.clear();
    for (const BoneCurve& curve : clip.curves)
        s.rotations.push_back(clip.SampleRotation(curve, time, loop));
    return &s.rotations;
}

void AnimationSystem::Add(Animator& animator) {
    if (std::find(live.begin(), live.end(), &animator) == live.end()) live.push_back(&animator);
}

void AnimationSystem::Remove(Animator& animator) {
    std::erase(live, &animator);
}

}  // namespace scurry
