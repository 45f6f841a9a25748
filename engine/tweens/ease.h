#pragma once

#include <array>

namespace engine {

// Easing curves: map a tween's linear progress in [0, 1] to the fraction of the way from its
// start value to its end value. Some curves overshoot (Back, Elastic) between the ends.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    OutBounce,
};

// The library's one default curve: every tween that is given no ease runs with it, so the
// whole game changes feel in one place.
constexpr Ease kDefaultEase = Ease::OutQuad;

inline constexpr std::array kAllEases = {
    Ease::Linear,    Ease::InSine,   Ease::OutSine,    Ease::InOutSine, Ease::InQuad,    Ease::OutQuad,
    Ease::InOutQuad, Ease::InCubic,  Ease::OutCubic,   Ease::InOutCubic, Ease::InBack,   Ease::OutBack,
    Ease::InOutBack, Ease::InElastic, Ease::OutElastic, Ease::OutBounce,
};

// The curve's value at progress t. t is clamped to [0, 1] (NaN counts as 0), and the ends are
// exact: 0 gives 0 and 1 gives 1 for every curve, so a finished tween lands on its end value.
float EaseValue(Ease ease, float t);

const char* ToString(Ease ease);

}  // namespace engine
