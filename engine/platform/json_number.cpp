#include "engine/platform/json_number.h"

#include <bit>
#include <charconv>
#include <cstdint>
#include <cmath>
#include <limits>

namespace engine::json_number {

std::optional<double> FloatToJson(float value) {
    if (!std::isfinite(value)) return std::nullopt;
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    double shortest = 0;
    const auto read = std::from_chars(buffer, written.ptr, shortest);
    // Going decimal -> double -> float rounds twice; for a rare few floats that lands on the
    // wrong neighbour, and then the float's exact value (a longer text) is stored instead.
    if (read.ec == std::errc()) {
        const std::optional<float> back = JsonToFloat(shortest);
        if (back && std::bit_cast<std::uint32_t>(*back) == std::bit_cast<std::uint32_t>(value)) return shortest;
    }
    return static_cast<double>(value);
}

std::optional<float> JsonToFloat(double value) {
    if (!std::isfinite(value)) return std::nullopt;
    constexpr double kMax = std::numeric_limits<float>::max();
    if (std::fabs(value) <= kMax) return static_cast<float>(value);
    // Halfway between FLT_MAX and 2^128: below it, round-to-nearest gives FLT_MAX.
    constexpr double kRoundsToMax = kMax + 0x1p103;
    if (std::fabs(value) < kRoundsToMax) return value < 0 ? -std::numeric_limits<float>::max() : std::numeric_limits<float>::max();
    return std::nullopt;
}

}  // namespace engine::json_number
