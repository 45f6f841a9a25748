/*
 * Turns script words into numbers with std::from_chars, and accepts a word only when the parse
 * used all of it: "12" passes, while "12px", " 12" and "+12" do not.
 */
#include "commands/numbers.h"

#include <charconv>
#include <cmath>

bool ToFloat(const std::string& text, float& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // from_chars also reads "inf" and "nan"; isfinite refuses them, so callers can rely on plain
    // range comparisons.
    return ec == std::errc{} && ptr == end && std::isfinite(out);
}

bool ToInt(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc{} && ptr == end;
}

bool ToUint64(std::string_view text, std::uint64_t& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc{} && ptr == end;
}
