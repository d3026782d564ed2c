/*
 * Turns an ease and a time fraction into a progress value. Evaluate clamps the fraction, then
 * EvaluateClamped picks the curve with a switch, so the curve functions can rely on t lying in [0,
 * 1]. The in-out forms join two halves at t = 0.5, and the flash forms feed a reshaped time into
 * one shared wave. Results depend on the arguments alone, so calls may come in any order.
 */
#include "platform/tween/Ease.h"

#include "platform/core/Math.h"

#include <cmath>

namespace scurry {

namespace {

constexpr float kBackOvershoot = 1.70158f;
// Penner's in-out back scales the overshoot so that each half overshoots as much as a whole curve.
constexpr float kBackInOutOvershoot = kBackOvershoot * 1.525f;
constexpr float kElasticPeriod = 0.3f;
constexpr float kElasticInOutPeriod = kElasticPeriod * 1.5f;
// An odd count makes the last half-wave end on the end value.
constexpr float kFlashHalfWaves = 5.0f;

// Repeated multiplication; the curves here need exponents 1 to 5 only.
float Power(float t, int exponent) {
    float result = 1.0f;
    for (int i = 0; i < exponent; ++i)
        result *= t;
    return result;
}

float InPower(float t, int n) {
    return Power(t, n);
}
float OutPower(float t, int n) {
    return 1.0f - Power(1.0f - t, n);
}
// The factor 2^(n−1) brings the first half to exactly 0.5 at t = 0.5, where the second half takes
// over. For n = 3 that is 4 · 0.125 = 0.5 on the left and 1 − 1/2 = 0.5 on the right.
float InOutPower(float t, int n) {
    if (t < 0.5f) return Power(2.0f, n - 1) * Power(t, n);
    return 1.0f - Power(2.0f - 2.0f * t, n) / 2.0f;
}

float InSine(float t) {
    return 1.0f - std::cos(t * kPi / 2.0f);
}
float OutSine(float t) {
    return std::sin(t * kPi / 2.0f);
}
float InOutSine(float t) {
    return -0.5f * (std::cos(kPi * t) - 1.0f);
}

// Expo never reaches 0 or 1 on its own, so the ends are pinned as Penner does.
float InExpo(float t) {
    return t <= 0.0f ? 0.0f : std::exp2(10.0f * (t - 1.0f));
}
float OutExpo(float t) {
    return t >= 1.0f ? 1.0f : 1.0f - std::exp2(-10.0f * t);
}
float InOutExpo(float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    // Both exponents are 0 at t = 0.5, so the two halves meet at 0.5.
    if (t < 0.5f) return 0.5f * std::exp2(20.0f * t - 10.0f);
    return 1.0f - 0.5f * std::exp2(-20.0f * t + 10.0f);
}

// Relies on the clamp in Evaluate: for t above 1 the root would be taken of a negative number and
// give NaN.
float InCirc(float t) {
    return 1.0f - std::sqrt(1.0f - t * t);
}
float OutCirc(float t) {
    return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
}
float InOutCirc(float t) {
    float u = 2.0f * t;
    if (u < 1.0f) return 0.5f * (1.0f - std::sqrt(1.0f - u * u));
    // Moves u to [−1, 0], so the root climbs from 0 at the middle to 1 at the end.
    u -= 2.0f;
    return 0.5f * (std::sqrt(1.0f - u * u) + 1.0f);
}

// Amplitude 1, so the phase shift is a quarter period.
float ElasticWave(float u, float period) {
    return std::sin((u - period / 4.0f) * 2.0f * kPi / period);
}
float InElastic(float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    // The wave is −1 at time 0, so the leading minus makes the curve arrive at 1, while the
    // exponential keeps the early swings small.
    return -std::exp2(10.0f * (t - 1.0f)) * ElasticWave(t - 1.0f, kElasticPeriod);
}
float OutElastic(float t) {
    if (t <= 0.0f) return 0.0f;
    // Unpinned, the damped wave would still add about 0.0005 at t = 1.
    if (t >= 1.0f) return 1.0f;
    return std::exp2(-10.0f * t) * ElasticWave(t, kElasticPeriod) + 1.0f;
}
float InOutElastic(float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    // u runs from −1 to 1. At u = 0 the wave is −1, so both branches give 0.5 and the halves join
    // without a jump.
    float u = 2.0f * t - 1.0f;
    float wave = ElasticWave(u, kElasticInOutPeriod);
    if (u < 0.0f) return -0.5f * std::exp2(10.0f * u) * wave;
    return 0.5f * std::exp2(-10.0f * u) * wave + 1.0f;
}

// Negative until t passes about 0.63, which is the pull back before the start value: t = 0.5 gives
// about −0.088, and the lowest point is near −0.1. At t = 1 the overshoot terms cancel and leave
// 1.
float InBack(float t) {
    return t * t * ((kBackOvershoot + 1.0f) * t - kBackOvershoot);
}
float OutBack(float t) {
    float u = t - 1.0f;
    return u * u * ((kBackOvershoot + 1.0f) * u + kBackOvershoot) + 1.0f;
}
float InOutBack(float t) {
    constexpr float s = kBackInOutOvershoot;
    float u = 2.0f * t;
    if (u < 1.0f) return 0.5f * (u * u * ((s + 1.0f) * u - s));
    // The second half mirrors the first, with u in [−1, 0]; the + 2 lifts it so that it starts at
    // 0.5 and ends at 1.
    u -= 2.0f;
    return 0.5f * (u * u * ((s + 1.0f) * u + s) + 2.0f);
}

// Four parabolas with the same curvature. Because k equals d², each piece is exactly 1 at its
// borders, so they join without a gap. Subtracting the middle of a piece centres its parabola
// there, and the added constant is its lowest value. For t = 0.5 the second piece applies: t
// becomes about −0.045, and the result is 0.015625 + 0.75 = 0.765625.
float OutBounce(float t) {
    constexpr float k = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return k * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return k * t * t + 0.984375f;
}
float InBounce(float t) {
    return 1.0f - OutBounce(1.0f - t);
}
// Each half plays a whole bounce at double speed and half height: t = 0.25 gives 0.5 · (1 −
// 0.765625), about 0.117.
float InOutBounce(float t) {
    if (t < 0.5f) return 0.5f * InBounce(2.0f * t);
    return 0.5f * OutBounce(2.0f * t - 1.0f) + 0.5f;
}

// sin² keeps each blink smooth; the in and out forms reshape time with a quad so the blinks speed
// up or slow down while the curve still ends on 1.
float FlashWave(float t) {
    // Reaches 1 at t = 0.2, 0.6 and 1, and returns to 0 at 0.4 and 0.8.
    float s = std::sin(kFlashHalfWaves * kPi * t / 2.0f);
    return s * s;
}

// There is no default label, so a number outside the enum matches no case and reaches the final
// return, which plays it as linear.
float EvaluateClamped(Ease ease, float t) {
    switch (ease) {
        case Ease::Default:
        case Ease::OutQuad:
            return OutPower(t, 2);
        case Ease::InSine:
            return InSine(t);
        case Ease::OutSine:
            return OutSine(t);
        case Ease::InOutSine:
            return InOutSine(t);
        case Ease::InQuad:
            return InPower(t, 2);
        case Ease::InOutQuad:
            return InOutPower(t, 2);
        case Ease::InCubic:
            return InPower(t, 3);
        case Ease::OutCubic:
            return OutPower(t, 3);
        case Ease::InOutCubic:
            return InOutPower(t, 3);
        case Ease::InQuart:
            return InPower(t, 4);
        case Ease::OutQuart:
            return OutPower(t, 4);
        case Ease::InOutQuart:
            return InOutPower(t, 4);
        case Ease::InQuint:
            return InPower(t, 5);
        case Ease::OutQuint:
            return OutPower(t, 5);
        case Ease::InOutQuint:
            return InOutPower(t, 5);
        case Ease::InExpo:
            return InExpo(t);
        case Ease::OutExpo:
            return OutExpo(t);
        case Ease::InOutExpo:
            return InOutExpo(t);
        case Ease::InCirc:
            return InCirc(t);
        case Ease::OutCirc:
            return OutCirc(t);
        case Ease::InOutCirc:
            return InOutCirc(t);
        case Ease::InElastic:
            return InElastic(t);
        case Ease::OutElastic:
            return OutElastic(t);
        case Ease::InOutElastic:
            return InOutElastic(t);
        case Ease::InBack:
            return InBack(t);
        case Ease::OutBack:
            return OutBack(t);
        case Ease::InOutBack:
            return InOutBack(t);
        case Ease::InBounce:
            return InBounce(t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return InOutBounce(t);
        case Ease::Flash:
            return FlashWave(t);
        case Ease::InFlash:
            return FlashWave(InPower(t, 2));
        case Ease::OutFlash:
            return FlashWave(OutPower(t, 2));
        case Ease::InOutFlash:
            return FlashWave(InOutPower(t, 2));
        case Ease::Linear:
        case Ease::Reserved36:
        case Ease::Reserved37:
            break;
    }
    return t;
}

}  // namespace

// The unnamed parameter only selects the overload by type. The numbers must match the enum's by
// hand, and the static table keeps the returned span valid after the call.
std::span<const EnumEntry> EnumEntries(Ease) {
    static constexpr EnumEntry entries[] = {
        {"Default", 0},     {"Linear", 1},        {"InSine", 2},      {"OutSine", 3},
        {"InOutSine", 4},   {"InQuad", 5},        {"OutQuad", 6},     {"InOutQuad", 7},
        {"InCubic", 8},     {"OutCubic", 9},      {"InOutCubic", 10}, {"InQuart", 11},
        {"OutQuart", 12},   {"InOutQuart", 13},   {"InQuint", 14},    {"OutQuint", 15},
        {"InOutQuint", 16}, {"InExpo", 17},       {"OutExpo", 18},    {"InOutExpo", 19},
        {"InCirc", 20},     {"OutCirc", 21},      {"InOutCirc", 22},  {"InElastic", 23},
        {"OutElastic", 24}, {"InOutElastic", 25}, {"InBack", 26},     {"OutBack", 27},
        {"InOutBack", 28},  {"InBounce", 29},     {"OutBounce", 30},  {"InOutBounce", 31},
        {"Flash", 32},      {"InFlash", 33},      {"OutFlash", 34},   {"InOutFlash", 35},
        {"Reserved36", 36}, {"Reserved37", 37},
    };
    return entries;
}

// Two bounds are enough because the enumerators run without gaps; a curve added after Reserved37
// needs the upper bound moved.
bool IsValidEase(Ease ease) {
    int n = static_cast<int>(ease);
    return n >= static_cast<int>(Ease::Default) && n <= static_cast<int>(Ease::Reserved37);
}

float Evaluate(Ease ease, float t) {
    return EvaluateClamped(ease, Clamp01(t));
}

}  // namespace scurry
