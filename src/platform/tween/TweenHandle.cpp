/*
 * Each setter locks the weak pointer, writes one setting straight into the shared tween and
 * returns the same handle, so a chain of calls configures one object. Ease, delay and loop type
 * are checked before they are stored. Ending goes through the tween itself, and the system that
 * owns it drops it in a later sweep.
 */
#include "platform/tween/TweenHandle.h"

#include "platform/core/Log.h"
#include "platform/tween/Tween.h"

#include <cmath>
#include <string>

namespace scurry {

namespace {
bool IsValidLoopType(LoopType type) {
    return type == LoopType::Restart || type == LoopType::Yoyo || type == LoopType::Incremental;
}
}  // namespace

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (auto t = tween.lock()) {
        if (!IsValidEase(ease)) {
            Log::Warning("tween: ease " + std::to_string(static_cast<int>(ease)) +
                         " is not a known curve; using the default");
            ease = Ease::Default;
        }
        t->ease = ease;
    }
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (auto t = tween.lock()) {
        // Tested before the sign, because positive infinity would pass the comparison below and be
        // stored as a delay that never runs out.
        if (!std::isfinite(seconds)) {
            Log::Warning("tween: delay is not a finite number; using no delay");
            seconds = 0.0f;
        }
        t->delay = seconds > 0.0f ? seconds : 0.0f;
    }
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
    if (auto t = tween.lock()) {
        if (!IsValidLoopType(type)) {
            Log::Warning("tween: loop kind " + std::to_string(static_cast<int>(type)) +
                         " is not known; using Restart");
            type = LoopType::Restart;
        }
        t->loops = loops;
        t->loopType = type;
    }
    return *this;
}

TweenHandle& TweenHandle::SetId(std::string id) {
    if (auto t = tween.lock()) t->id = std::move(id);
    return *this;
}

TweenHandle& TweenHandle::OnUpdate(std::function<void()> callback) {
    if (auto t = tween.lock()) t->onUpdate = std::move(callback);
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (auto t = tween.lock()) t->onComplete = std::move(callback);
    return *this;
}

TweenHandle& TweenHandle::SetIgnoreTimeScale(bool ignore) {
    if (auto t = tween.lock()) t->ignoreTimeScale = ignore;
    return *this;
}

bool TweenHandle::IsActive() const {
    // A successful lock is not enough: the owning system can still hold an ended tween until its
    // next sweep.
    auto t = tween.lock();
    return t && t->IsActive();
}

void TweenHandle::Kill(bool complete) {
    // The local pointer keeps the tween alive while Complete or End runs.
    auto t = tween.lock();
    if (!t) return;
    if (complete) {
        t->Complete();
    } else {
        t->End();
    }
}

}  // namespace scurry
