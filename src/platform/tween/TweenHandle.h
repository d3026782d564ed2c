// What a tween factory returns: a weak handle on a running tween with fluent setters,
//   Tweens::Move(node, to, 0.5f).SetEase(Ease::OutBack).SetDelay(0.2f).OnComplete(done);
// Set everything in the expression that creates the tween, before the next tween step. Once the
// tween has ended (or if it never started) every call is a harmless no-op.
#pragma once

#include "platform/tween/Ease.h"
#include "platform/tween/LoopType.h"

#include <functional>
#include <memory>
#include <string>

namespace scurry {

class Tween;

class TweenHandle {
  public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<Tween> target) : tween(std::move(target)) {}

    /// An unknown ease number is reported and replaced by the default curve.
    TweenHandle& SetEase(Ease ease);
    /// Seconds before the tween starts. Start values are read when the delay ends (in the tween
    /// step that reaches it), not when the tween is created; a completing kill during the delay
    /// reads them then. A negative delay counts as none.
    TweenHandle& SetDelay(float seconds);
    /// Number of plays: 0 and 1 play once, −1 or lower repeat forever. With Yoyo each leg is one
    /// loop. A tween that repeats forever never completes, not even when killed.
    TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
    /// Text for Tweens::Kill; several tweens may share one. An empty id matches no kill.
    TweenHandle& SetId(std::string id);
    /// Runs after every value the tween writes, the final one included.
    TweenHandle& OnUpdate(std::function<void()> callback);
    /// Runs once, after the final value is written: in the tween step, or inside a completing kill.
    TweenHandle& OnComplete(std::function<void()> callback);
    /// With true the tween follows real time and keeps running while the time scale is 0.
    TweenHandle& SetIgnoreTimeScale(bool ignore = true);

    /// Still running (waiting in its delay counts) and its target alive.
    bool IsActive() const;
    /// See Tweens::Kill for what completing means.
    void Kill(bool complete = false);

  private:
    std::weak_ptr<Tween> tween;
};

}  // namespace scurry
