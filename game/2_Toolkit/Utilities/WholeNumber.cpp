/*
 * Formats a float by first replacing not-a-number and infinities, then truncating in double and
 * printing with no decimals, so 12.9 gives "12".
 */
#include "2_Toolkit/Utilities/WholeNumber.h"

#include <cmath>
#include <cstdio>
#include <limits>

std::string WholeNumberText(float value) {
    if (std::isnan(value)) return "0";
    constexpr float kLargest = std::numeric_limits<float>::max();
    if (std::isinf(value)) value = value > 0.f ? kLargest : -kLargest;
    // Adding 0 turns a truncated -0 into 0, so -0.5 shows "0" rather than "-0".
    const double whole = std::trunc(static_cast<double>(value)) + 0.0;
    // The largest float has 39 digits, so a sign and the terminator bring the need to 41 bytes.
    char buffer[64];
    const int length = std::snprintf(buffer, sizeof buffer, "%.0f", whole);
    if (length <= 0) return "0";
    return std::string(buffer, static_cast<std::size_t>(length) < sizeof buffer ? static_cast<std::size_t>(length)
                                                                                : sizeof buffer - 1);
}
