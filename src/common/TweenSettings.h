// Delay, duration, ease and loop count of one small tween; each user says which fields it applies.
#pragma once

#include "platform/core/Fields.h"
#include "platform/tween/Ease.h"

namespace scurry {

struct TweenSettings {
    float delay = 0;     ///< seconds before the tween starts
    float duration = 0;  ///< seconds
    Ease ease = Ease::Default;
    int loopCount = 0;

    void Fields(FieldVisitor& f) {
        f("delay", delay);
        f("duration", duration);
        f("ease", ease);
        f("loopCount", loopCount);
    }
};

}  // namespace scurry
