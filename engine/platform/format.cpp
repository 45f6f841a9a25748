/*
 * Turns numbers into message text and fills numbered placeholders. FormatFloat and FormatDouble
 * share one layout routine and pass it different digit limits, 7 and 15. FormatTexts receives
 * arguments that are already strings and copies the pattern once from left to right, putting them
 * in as it goes.
 */
#include "engine/platform/format.h"

#include <cmath>
#include <cstdlib>

namespace engine {
namespace {

// Lays out the shortest round-trip digits the way the game's messages always showed numbers:
// plain notation unless the decimal exponent is large (beyond `precision` digits, or the
// digit count when longer) or below 1e-4, then "d.dddE+XX".
template <class F>
std::string FormatShortest(F value, int precision) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    const bool negative = std::signbit(value);
    if (value == 0) return negative ? "-0" : "0";

    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));

    // text: [-]d[.ddd]e(+|-)XX
    const std::size_t e = text.find('e');
    std::string digits;
    for (char c : text.substr(0, e))
        if (c >= '0' && c <= '9') digits += c;
    int exponent = 0;
    // from_chars accepts a minus sign but not a plus, so a plus is stepped over.
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(), exponent);

    const int count = static_cast<int>(digits.size());
    const int scale = exponent + 1;  // digits before the decimal point
    // For floats, 1e6 has scale 7 and prints as 1000000, while 1e7 has scale 8, above the limit of
    // 7, and prints as 1E+07. 12345678 has eight digits of its own, which raises the limit to 8,
    // so it stays plain.
    const int maxDigits = count > precision ? count : precision;

    std::string out = negative ? "-" : "";
    if (scale > maxDigits || scale < -3) {
        out += digits[0];
        if (count > 1) {
            out += '.';
            out.append(digits, 1);
        }
        out += 'E';
        out += exponent < 0 ? '-' : '+';
        const int magnitude = std::abs(exponent);
        if (magnitude < 10) out += '0';
        out += std::to_string(magnitude);
    } else if (scale > 0) {
        // 2000 has the single digit 2 and scale 4, so three zeros are added. 1234.5 has digits
        // 12345 and scale 4, so the point goes after the fourth digit.
        if (scale >= count) {
            out += digits;
            out.append(static_cast<std::size_t>(scale - count), '0');
        } else {
            out.append(digits, 0, static_cast<std::size_t>(scale));
            out += '.';
            out.append(digits, static_cast<std::size_t>(scale));
        }
    } else {
        out += "0.";
        // 0.00012 has digits 12 and scale -3, which gives three zeros and then 12.
        out.append(static_cast<std::size_t>(-scale), '0');
        out += digits;
    }
    return out;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string FormatFloat(float value) { return FormatShortest(value, 7); }
std::string FormatDouble(double value) { return FormatShortest(value, 15); }

namespace format_detail {

std::string FormatTexts(std::string_view pattern, std::span<const std::string> args) {
    std::string out;
    out.reserve(pattern.size());
    std::size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        // Tested before placeholders, so {{0}} gives the text {0}.
        if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
            out += c;
            i += 2;
            continue;
        }
        if (c == '{') {
            // "{digits}" with a known index; anything else is copied as it stands.
            std::size_t j = i + 1;
            std::size_t index = 0;
            bool overflow = false;
            while (j < pattern.size() && IsDigit(pattern[j])) {
                // At most nine digits are accumulated; a tenth leaves the item as literal text.
                if (j - i > 9) overflow = true;
                else index = index * 10 + static_cast<std::size_t>(pattern[j] - '0');
                ++j;
            }
            if (j > i + 1 && j < pattern.size() && pattern[j] == '}' && !overflow && index < args.size()) {
                // The inserted text is not scanned again, so braces in an argument stay as they
                // are.
                out += args[index];
                i = j + 1;
                continue;
            }
        }
        out += c;
        ++i;
    }
    return out;
}

}  // namespace format_detail
}  // namespace engine
