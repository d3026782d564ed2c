// One running tween: its settings, its clock and the loop arithmetic. Each kind (a position, a
// rotation, a jump...) says how it reads its start value and how it writes the value at a progress;
// everything else is shared here. Tweens are owned by the TweenSystem and reached through a
// TweenHandle.
#pragma once

#include "platform/core/Object.h"
#include "platform/tween/Ease.h"
#include "platform/tween/LoopType.h"

#include <functional>
#include <memory>
#include <string>

namespace scurry {

class Tween {
  public:
    /// `target` bounds the tween's life: once it is freed the tween ends without a callback.
    explicit Tween(const Object& target);
    virtual ~Tween();
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // Settings, written through TweenHandle, which checks them.
    float duration = 0;  // seconds per loop
    float delay = 0;     // seconds before the start values are read and the tween moves
    Ease ease = Ease::Default;
    int loops = 1;  // 0 and 1 play once; −1 or lower repeat forever
    LoopType loopType = LoopType::Restart;
    bool ignoreTimeScale = false;
    std::string id;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;

    /// Moves the tween's clock on by `seconds`; it may read its start, write a value, complete.
    void Advance(double seconds);
    /// Jumps to the final value and runs the update and completion callbacks now. A tween that
    /// repeats forever cannot complete: it just ends. An ended one is left alone.
    void Complete();
    /// Ends the tween where it stands, without callbacks.
    void End() { ended = true; }

    /// Not ended, and its target still exists.
    bool IsActive() const { return !ended && life->target; }
    bool IsEndless() const { return loops <= -1; }
    bool HasTarget(const Object& object) const { return life->target == &object; }

  protected:
    /// Reads the start value from the target, when the delay is over.
    virtual void Begin() = 0;
    /// Writes the value at `progress`: 0 is the start value, 1 the end value; eases that overshoot
    /// and incremental loops go beyond.
    virtual void Apply(float progress) = 0;

  private:
    void Write(float progress);
    void Finish();
    float ProgressAt(double leg, float legFraction) const;
    float FinalProgress() const;
    int Plays() const;

    std::shared_ptr<ObjectLife> life;
    double elapsed = 0;
    bool started = false;
    bool ended = false;
};

}  // namespace scurry
