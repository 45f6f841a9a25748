#pragma once

#include <array>
#include <charconv>
#include <concepts>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

// Text forms used by Format, matching how the game's messages were written: bools print as
// "True"/"False", floats as the shortest text that reads back to the same value ("0.5",
// "2000", "1E-07"), integers plainly, strings as they are.
std::string FormatFloat(float value);
std::string FormatDouble(double value);

namespace format_detail {

template <class T>
constexpr bool kUnsupported = false;

template <class T>
std::string ToText(const T& value) {
    using V = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<V, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::is_same_v<V, char>) {
        return std::string(1, value);
    } else if constexpr (std::is_same_v<V, float>) {
        return FormatFloat(value);
    } else if constexpr (std::is_same_v<V, double> || std::is_same_v<V, long double>) {
        return FormatDouble(static_cast<double>(value));
    } else if constexpr (std::is_integral_v<V>) {
        std::array<char, 24> buffer{};
        const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
        return std::string(buffer.data(), result.ptr);
    } else if constexpr (std::is_enum_v<V>) {
        return ToText(static_cast<std::underlying_type_t<V>>(value));
    } else if constexpr (std::is_same_v<V, const char*> || std::is_same_v<V, char*>) {
        return value ? std::string(value) : std::string();
    } else if constexpr (std::is_convertible_v<const V&, std::string_view>) {
        return std::string(std::string_view(value));
    } else if constexpr (requires { { value.ToString() } -> std::convertible_to<std::string>; }) {
        return value.ToString();
    } else {
        static_assert(kUnsupported<V>, "Format: no text form for this argument type");
        return {};
    }
}

std::string FormatTexts(std::string_view pattern, std::span<const std::string> args);

}  // namespace format_detail

// Fills "{0}", "{1}", ... with the arguments. An index may repeat; an index with no argument
// and any malformed item stay as literal text; "{{" and "}}" give "{" and "}".
//   Format("Remote data loaded (last fetch time {0}).", 1.5f)
template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
    const std::array<std::string, sizeof...(Args)> texts{format_detail::ToText(args)...};
    return format_detail::FormatTexts(pattern, texts);
}

}  // namespace engine
