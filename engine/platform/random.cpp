#include "engine/platform/random.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

Random::Random(std::uint64_t seed) : engine_(seed) {}

void Random::Seed(std::uint64_t seed) { engine_.seed(seed); }

std::uint64_t Random::Below(std::uint64_t bound) {
    // Reject the top partial block so every residue is equally likely.
    const std::uint64_t limit = std::numeric_limits<std::uint64_t>::max() - std::numeric_limits<std::uint64_t>::max() % bound;
    std::uint64_t draw = engine_();
    while (draw >= limit) draw = engine_();
    return draw % bound;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(Below(span)));
}

float Random::Value() {
    // 2^24 + 1 evenly spaced steps so both 0 and 1 can come out.
    constexpr std::uint64_t kSteps = (std::uint64_t{1} << 24) + 1;
    return static_cast<float>(Below(kSteps)) / static_cast<float>(kSteps - 1);
}

float Random::Range(float minInclusive, float maxInclusive) {
    const float t = Value();
    if (std::isnan(minInclusive) || std::isnan(maxInclusive)) return std::numeric_limits<float>::quiet_NaN();
    const float low = std::min(minInclusive, maxInclusive);
    const float high = std::max(minInclusive, maxInclusive);
    // lerp is exact at both ends; the clamp keeps rounding inside the bounds.
    const float value = std::lerp(minInclusive, maxInclusive, t);
    return std::isnan(value) ? value : std::clamp(value, low, high);
}

Random& Random::Shared() {
    static Random shared(std::random_device{}());
    return shared;
}

}  // namespace engine
