// Easing curves: the shape of a tween's progress from 0 to 1 over its duration.
// The numbers are stable (designer data stores them): 0 the library's default (OutQuad), 1 linear,
// 2..31 the in, out and in-out forms of the Penner families, 32..35 the flash curves, and 36 and 37
// reserved, which play as linear.
#pragma once

#include "platform/core/Fields.h"

#include <span>

namespace scurry {

enum class Ease : int {
    Default = 0,  ///< plays as OutQuad
    Linear = 1,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    /// Blinks: the value reaches the end three times, dropping back to the start in between.
    Flash,
    InFlash,     ///< blinks that speed up
    OutFlash,    ///< blinks that slow down
    InOutFlash,  ///< blinks that speed up, then slow down
    Reserved36,  ///< kept free so the numbering matches older data; plays as Linear
    Reserved37,  ///< likewise
};

/// Names as data writes them ("OutBack"); numbers 0..37 are accepted as well.
std::span<const EnumEntry> EnumEntries(Ease);

/// True for the numbers 0..37.
bool IsValidEase(Ease ease);

/// Progress of `ease` at time fraction `t` (clamped to [0, 1]). Every curve gives 0 at t = 0 and 1
/// at t = 1; elastic and back curves leave [0, 1] in between. A number outside 0..37 plays as
/// linear (tweens replace it by the default curve first, with a warning).
float Evaluate(Ease ease, float t);

}  // namespace scurry
