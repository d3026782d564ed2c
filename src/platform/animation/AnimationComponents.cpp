/*
 * Hands the animation library's types to two registries: what sits on game objects goes in as
 * components, what is written as data, the clips and controllers, goes in as records.
 */
#include "platform/animation/AnimationComponents.h"

#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/FigureStand.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/data/RecordRegistry.h"

namespace scurry {

void RegisterAnimationComponents(ComponentRegistry& registry) {
    registry.Register<Animator>();
    registry.Register<FigureStand>();
}

void RegisterAnimationRecords(RecordRegistry& registry) {
    registry.Register<AnimationClip>();
    registry.Register<AnimatorController>();
}

}  // namespace scurry
