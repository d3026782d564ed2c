/*
 * Runs one tween from its clock to its callbacks. Advance waits out the delay, calls Begin once,
 * then splits the played time into a leg number and a fraction, which ProgressAt turns into the
 * progress that Write applies. Finish ends a finite tween on FinalProgress, whether time ran out
 * or Complete was called.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>

namespace scurry {

Tween::Tween(const Object& target) : life(target.Life()) {}

Tween::~Tween() = default;

void Tween::Advance(double seconds) {
    if (!IsActive()) {
        ended = true;
        return;
    }
    elapsed += seconds;
    if (!started) {
        if (elapsed < delay) return;
        started = true;
        Begin();
    }
    // Time past the delay counts at once, so a long step loses nothing.
    const double played = elapsed - delay;
    if (duration <= 0.0f) {
        // Without a length every loop is over at once; an endless tween then rests on its end.
        if (IsEndless()) {
            Write(ProgressAt(0, 1.0f));
        } else {
            Finish();
        }
        return;
    }
    const double legs = played / duration;
    if (!IsEndless() && legs >= Plays()) {
        Finish();
        return;
    }
    // With duration 2 and 5 seconds played, legs is 2.5: leg 2, halfway through.
    const double leg = std::floor(legs);
    Write(ProgressAt(leg, static_cast<float>(legs - leg)));
}

void Tween::Complete() {
    if (!IsActive()) return;
    if (IsEndless()) {
        ended = true;
        return;
    }
    if (!started) {
        started = true;
        Begin();
    }
    Finish();
}

void Tween::Write(float progress) {
    Apply(progress);
    if (onUpdate) onUpdate();
}

void Tween::Finish() {
    // Ended first, so that a callback which kills by this tween's id does not complete it twice.
    ended = true;
    Write(FinalProgress());
    if (onComplete) onComplete();
}

float Tween::ProgressAt(double leg, float legFraction) const {
    switch (loopType) {
        case LoopType::Yoyo: {
            // Odd legs run backward, counting from 0.
            const bool backward = std::fmod(leg, 2.0) >= 1.0;
            return Evaluate(ease, backward ? 1.0f - legFraction : legFraction);
        }
        case LoopType::Incremental:
            return static_cast<float>(leg) + Evaluate(ease, legFraction);
        case LoopType::Restart:
            break;
    }
    return Evaluate(ease, legFraction);
}

float Tween::FinalProgress() const {
    switch (loopType) {
        case LoopType::Yoyo:
            // An even number of legs ends back at the start value.
            return Plays() % 2 == 1 ? 1.0f : 0.0f;
        case LoopType::Incremental:
            return static_cast<float>(Plays());
        case LoopType::Restart:
            break;
    }
    return 1.0f;
}

int Tween::Plays() const {
    return std::max(loops, 1);
}

}  // namespace scurry
