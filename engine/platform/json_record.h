#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/platform/json_number.h"
#include "engine/platform/result.h"

// JSON for plain data records: declare the fields once, after the struct, in its namespace:
//
//   struct VehicleSave { std::string name; int gear = 1; float fuel = 1.0f; };
//   VS_JSON_RECORD(VehicleSave, name, gear, fuel)
//
//   std::string text = engine::ToJson(save);                   // {"name":"...","gear":1,"fuel":1.0}
//   engine::JsonResult<VehicleSave> r = engine::FromJson<VehicleSave>(text);
//   if (!r) engine::Log::Error(r.Error()); else use(r.Value());
//
// Writing keeps declaration order. Reading starts from a default-constructed record and
// overwrites only the fields whose keys are present; unknown keys are ignored. Text that is
// not a JSON object, a field of the wrong kind or an integer out of the field's range gives an
// error naming the field (never its value). Field kinds: bool, every integer type, float,
// double, std::string, enums (as their integer), std::vector of any of these, and records.
// Floats are written in their shortest form and read back to the same bits. NaN and
// infinities have no JSON form: they are written as null, and a null float or double is left
// at its default (0 inside a vector).
// Unscoped enums need VS_JSON_ENUM_RANGE; scoped ones may declare it to reject unknown values:
//   VS_JSON_ENUM_RANGE(Gear, Gear::Reverse, Gear::Fifth)

namespace engine {

template <class T>
using JsonResult = Result<T>;

namespace json_detail {

using Json = nlohmann::ordered_json;

// Where a read is and what went wrong, so errors can name the field ("wheels[2].radius").
struct ReadContext {
    std::string path;
    std::string error;

    bool Fail(std::string_view problem);
    bool WrongKind(std::string_view expected, const Json& found);
};

class PathScope {
public:
    PathScope(ReadContext& context, std::string_view field);
    PathScope(ReadContext& context, std::size_t index);
    ~PathScope();
    PathScope(const PathScope&) = delete;
    PathScope& operator=(const PathScope&) = delete;

private:
    ReadContext& context_;
    std::size_t size_;
};

template <class T>
concept Record = requires(Json& out, const Json& in, const T& c, T& m, ReadContext& context) {
    VsJsonWriteRecord(out, c);
    { VsJsonReadRecord(in, m, context) } -> std::same_as<bool>;
};

template <class E>
concept HasEnumRange = requires { VsJsonEnumRange(static_cast<const E*>(nullptr)); };

template <class E>
constexpr bool kScopedEnum = std::is_enum_v<E> && !std::is_convertible_v<E, std::underlying_type_t<E>>;

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
constexpr bool kUnsupported = false;

template <class T>
Json ToValue(const T& value) {
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string>) {
        return Json(value);
    } else if constexpr (std::is_integral_v<T>) {
        return Json(value);
    } else if constexpr (std::is_same_v<T, float>) {
        const std::optional<double> number = json_number::FloatToJson(value);
        return number ? Json(*number) : Json(nullptr);
    } else if constexpr (std::is_same_v<T, double>) {
        return std::isfinite(value) ? Json(value) : Json(nullptr);
    } else if constexpr (std::is_enum_v<T>) {
        return Json(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (IsVector<T>::value) {
        Json array = Json::array();
        for (const auto& element : value) array.push_back(ToValue(static_cast<const typename T::value_type&>(element)));
        return array;
    } else if constexpr (Record<T>) {
        Json object = Json::object();
        VsJsonWriteRecord(object, value);
        return object;
    } else {
        static_assert(kUnsupported<T>, "VS_JSON_RECORD: unsupported field type");
        return {};
    }
}

// Whether a JSON integer fits the field's type; works for char types too (std::in_range does not).
template <class I, class V>
constexpr bool FitsIn(V value) {
    using Limits = std::numeric_limits<I>;
    if constexpr (std::is_signed_v<V>) {
        if constexpr (std::is_signed_v<I>)
            return value >= static_cast<std::int64_t>(Limits::min()) && value <= static_cast<std::int64_t>(Limits::max());
        else
            return value >= 0 && static_cast<std::uint64_t>(value) <= static_cast<std::uint64_t>(Limits::max());
    } else {
        return value <= static_cast<std::uint64_t>(Limits::max());
    }
}

template <class I>
bool ReadInteger(const Json& in, I& out, ReadContext& context) {
    if (in.is_number_unsigned()) {
        const auto value = *in.get_ptr<const Json::number_unsigned_t*>();
        if (!FitsIn<I>(value)) return context.Fail("integer out of range");
        out = static_cast<I>(value);
        return true;
    }
    if (in.is_number_integer()) {
        const auto value = *in.get_ptr<const Json::number_integer_t*>();
        if (!FitsIn<I>(value)) return context.Fail("integer out of range");
        out = static_cast<I>(value);
        return true;
    }
    return context.WrongKind("an integer", in);
}

// Null (how a non-finite value is written) leaves `out` as it was.
bool ReadFloat(const Json& in, float& out, ReadContext& context);
bool ReadDouble(const Json& in, double& out, ReadContext& context);

template <class T>
bool FromValue(const Json& in, T& out, ReadContext& context) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!in.is_boolean()) return context.WrongKind("a boolean", in);
        out = in.get<bool>();
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!in.is_string()) return context.WrongKind("a string", in);
        out = *in.get_ptr<const Json::string_t*>();
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        return ReadInteger(in, out, context);
    } else if constexpr (std::is_same_v<T, float>) {
        return ReadFloat(in, out, context);
    } else if constexpr (std::is_same_v<T, double>) {
        return ReadDouble(in, out, context);
    } else if constexpr (std::is_enum_v<T>) {
        static_assert(kScopedEnum<T> || HasEnumRange<T>,
                      "VS_JSON_RECORD: an unscoped enum field needs VS_JSON_ENUM_RANGE(Type, first, last)");
        std::underlying_type_t<T> raw{};
        if (!ReadInteger(in, raw, context)) return false;
        if constexpr (HasEnumRange<T>) {
            constexpr auto range = VsJsonEnumRange(static_cast<const T*>(nullptr));
            if (raw < range.first || raw > range.second) return context.Fail("not a known value of the enum");
        }
        out = static_cast<T>(raw);
        return true;
    } else if constexpr (IsVector<T>::value) {
        if (!in.is_array()) return context.WrongKind("an array", in);
        T values;
        values.reserve(in.size());
        for (std::size_t i = 0; i < in.size(); ++i) {
            PathScope scope(context, i);
            typename T::value_type element{};
            if (!FromValue(in[i], element, context)) return false;
            values.push_back(std::move(element));
        }
        out = std::move(values);
        return true;
    } else if constexpr (Record<T>) {
        if (!in.is_object()) return context.WrongKind("an object", in);
        return VsJsonReadRecord(in, out, context);
    } else {
        static_assert(kUnsupported<T>, "VS_JSON_RECORD: unsupported field type");
        return false;
    }
}

template <class T>
void WriteField(Json& out, const char* name, const T& value) {
    out[name] = ToValue(value);
}

template <class T>
bool ReadField(const Json& in, const char* name, T& field, ReadContext& context) {
    const auto it = in.find(name);
    if (it == in.end()) return true;
    PathScope scope(context, name);
    return FromValue(*it, field, context);
}

// Parses text; on failure sets `error` (position only, never the text).
bool Parse(std::string_view text, Json& out, std::string& error);
std::string Dump(const Json& value, bool pretty);

}  // namespace json_detail

template <json_detail::Record T>
nlohmann::ordered_json ToJsonValue(const T& record) {
    return json_detail::ToValue(record);
}

template <json_detail::Record T>
std::string ToJson(const T& record, bool pretty = false) {
    return json_detail::Dump(ToJsonValue(record), pretty);
}

template <json_detail::Record T>
JsonResult<T> FromJsonValue(const nlohmann::ordered_json& value) {
    static_assert(std::is_default_constructible_v<T>, "FromJson: a record must be default-constructible");
    if (!value.is_object()) return JsonResult<T>::Failure(std::string("expected a JSON object, got ") + value.type_name());
    try {
        T record{};
        json_detail::ReadContext context;
        if (!VsJsonReadRecord(value, record, context)) return JsonResult<T>::Failure(std::move(context.error));
        return JsonResult<T>::Success(std::move(record));
    } catch (const std::exception& e) {
        return JsonResult<T>::Failure(std::string("could not read record: ") + e.what());
    }
}

template <json_detail::Record T>
JsonResult<T> FromJson(std::string_view text) {
    nlohmann::ordered_json value;
    std::string error;
    if (!json_detail::Parse(text, value, error)) return JsonResult<T>::Failure(std::move(error));
    return FromJsonValue<T>(value);
}

}  // namespace engine

// Applies m to every argument (no fixed upper bound short of 256 or so).
#define VS_PP_EXPAND(...) VS_PP_EXPAND4(VS_PP_EXPAND4(VS_PP_EXPAND4(VS_PP_EXPAND4(__VA_ARGS__))))
#define VS_PP_EXPAND4(...) VS_PP_EXPAND3(VS_PP_EXPAND3(VS_PP_EXPAND3(VS_PP_EXPAND3(__VA_ARGS__))))
#define VS_PP_EXPAND3(...) VS_PP_EXPAND2(VS_PP_EXPAND2(VS_PP_EXPAND2(VS_PP_EXPAND2(__VA_ARGS__))))
#define VS_PP_EXPAND2(...) VS_PP_EXPAND1(VS_PP_EXPAND1(VS_PP_EXPAND1(VS_PP_EXPAND1(__VA_ARGS__))))
#define VS_PP_EXPAND1(...) __VA_ARGS__
#define VS_PP_FOR_EACH(m, ...) __VA_OPT__(VS_PP_EXPAND(VS_PP_FOR_EACH_STEP(m, __VA_ARGS__)))
#define VS_PP_FOR_EACH_STEP(m, first, ...) m(first) __VA_OPT__(VS_PP_FOR_EACH_AGAIN VS_PP_EMPTY_PARENS(m, __VA_ARGS__))
#define VS_PP_EMPTY_PARENS ()
#define VS_PP_FOR_EACH_AGAIN() VS_PP_FOR_EACH_STEP

#define VS_JSON_DETAIL_WRITE_FIELD(field) ::engine::json_detail::WriteField(vs_out_, #field, vs_record_.field);
#define VS_JSON_DETAIL_READ_FIELD(field) &&::engine::json_detail::ReadField(vs_in_, #field, vs_record_.field, vs_context_)

#define VS_JSON_RECORD(Type, ...)                                                                        \
    [[maybe_unused]] inline void VsJsonWriteRecord([[maybe_unused]] ::engine::json_detail::Json& vs_out_, \
                                                   [[maybe_unused]] const Type& vs_record_) {            \
        VS_PP_FOR_EACH(VS_JSON_DETAIL_WRITE_FIELD, __VA_ARGS__)                                           \
    }                                                                                                    \
    [[maybe_unused]] inline bool VsJsonReadRecord([[maybe_unused]] const ::engine::json_detail::Json& vs_in_, \
                                                  [[maybe_unused]] Type& vs_record_,                     \
                                                  [[maybe_unused]] ::engine::json_detail::ReadContext& vs_context_) { \
        return true VS_PP_FOR_EACH(VS_JSON_DETAIL_READ_FIELD, __VA_ARGS__);                                \
    }

#define VS_JSON_ENUM_RANGE(Type, first, last)                                                            \
    [[maybe_unused]] constexpr std::pair<std::underlying_type_t<Type>, std::underlying_type_t<Type>>      \
    VsJsonEnumRange(const Type*) {                                                                       \
        return {static_cast<std::underlying_type_t<Type>>(first), static_cast<std::underlying_type_t<Type>>(last)}; \
    }
