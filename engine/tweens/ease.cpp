/*
 * Maps the progress of a tween to an eased fraction, and curve identifiers to their names.
 * EaseValue pins both ends to exactly 0 and 1 and passes only values strictly between them to the
 * curve formulas. Results may leave the 0 to 1 range in between, as the Back and Elastic curves
 * do.
 */
#include "engine/tweens/ease.h"

#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979323846f;
// Overshoot of the Back curves (about 10 %), the customary amount.
constexpr float kBackOvershoot = 1.70158f;
// Period of the Elastic curves as a fraction of the tween, with an amplitude of 1.
constexpr float kElasticPeriod = 0.3f;

// Four parabolas that meet at height 1. Since n equals d squared, t = 1/d gives 1, and t = 2/d
// gives 0.25 + 0.75 = 1. The later arcs have their lowest points at 0.75, 0.9375 and 0.984375, so
// each bounce is shallower.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.f / d) return n * t * t;
    if (t < 2.f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float Interior(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1.f - std::cos(t * kPi * 0.5f);
        case Ease::OutSine: return std::sin(t * kPi * 0.5f);
        case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1.f);
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2.f - t);
        // Both halves give 0.5 at t = 0.5, so the curve has no jump there.
        case Ease::InOutQuad: return t < 0.5f ? 2.f * t * t : 1.f - 2.f * (1.f - t) * (1.f - t);
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: {
            const float u = t - 1.f;
            return u * u * u + 1.f;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4.f * t * t * t;
            const float u = 2.f * t - 2.f;
            return 0.5f * u * u * u + 1.f;
        }
        // Dips below 0 first: t = 0.5 gives 0.25 * (1.35079 - 1.70158), about -0.088. OutBack
        // mirrors this and rises to about 1.088 at the same t.
        case Ease::InBack: return t * t * ((kBackOvershoot + 1.f) * t - kBackOvershoot);
        case Ease::OutBack: {
            const float u = t - 1.f;
            return u * u * ((kBackOvershoot + 1.f) * u + kBackOvershoot) + 1.f;
        }
        case Ease::InOutBack: {
            // Each half is scaled by 0.5, so the larger constant keeps the overshoot near 10 %.
            constexpr float s = kBackOvershoot * 1.525f;
            const float u = 2.f * t;
            if (u < 1.f) return 0.5f * (u * u * ((s + 1.f) * u - s));
            const float v = u - 2.f;
            return 0.5f * (v * v * ((s + 1.f) * v + s) + 2.f);
        }
        case Ease::InElastic: {
            // A quarter period of shift puts the sine at its extreme when u = 0, so the curve
            // reaches exactly 1 at t = 1. Near t = 0 it is still about -0.0005, a remainder that
            // EaseValue hides by returning 0 there.
            constexpr float s = kElasticPeriod / 4.f;
            const float u = t - 1.f;
            return -std::exp2(10.f * u) * std::sin((u - s) * (2.f * kPi) / kElasticPeriod);
        }
        case Ease::OutElastic: {
            constexpr float s = kElasticPeriod / 4.f;
            return std::exp2(-10.f * t) * std::sin((t - s) * (2.f * kPi) / kElasticPeriod) + 1.f;
        }
        case Ease::OutBounce: return OutBounce(t);
    }
    return t;  // unknown values (casts from bad data) behave as linear
}

}  // namespace

float EaseValue(Ease ease, float t) {
    if (!(t > 0.f)) return 0.f;  // also NaN
    if (t >= 1.f) return 1.f;
    return Interior(ease, t);
}

const char* ToString(Ease ease) {
    switch (ease) {
        case Ease::Linear: return "Linear";
        case Ease::InSine: return "InSine";
        case Ease::OutSine: return "OutSine";
        case Ease::InOutSine: return "InOutSine";
        case Ease::InQuad: return "InQuad";
        case Ease::OutQuad: return "OutQuad";
        case Ease::InOutQuad: return "InOutQuad";
        case Ease::InCubic: return "InCubic";
        case Ease::OutCubic: return "OutCubic";
        case Ease::InOutCubic: return "InOutCubic";
        case Ease::InBack: return "InBack";
        case Ease::OutBack: return "OutBack";
        case Ease::InOutBack: return "InOutBack";
        case Ease::InElastic: return "InElastic";
        case Ease::OutElastic: return "OutElastic";
        case Ease::OutBounce: return "OutBounce";
    }
    return "Unknown";
}

}  // namespace engine
