/*
 * Converts structs to JSON text with ToJson and back with FromJson, for types whose fields are
 * listed in VS_JSON_RECORD. Reading starts from a default record and overwrites the fields it
 * finds, so missing keys keep their defaults. Any mismatch fails the whole read: the result then
 * holds an error with the path to the field, and its value is a fresh default record. Vehicle
 * mixes the supported field kinds, Floats concentrates on number precision, and Wheel serves as a
 * nested record.
 */
#include "engine/platform/json_record.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace engine {
namespace {

// The narrow base type and the declared range fail separately: 300 does not fit in eight bits and
// is an integer out of range, while 3 fits but lies past Second and is an unknown enum value.
enum class Gear : std::int8_t { Reverse = -1, Neutral = 0, First = 1, Second = 2 };
VS_JSON_ENUM_RANGE(Gear, Gear::Reverse, Gear::Second)

enum class Paint { Red, Blue };  // no declared range: any int is accepted

struct Wheel {
    // The default is not zero, so a partial object such as {"flat": true} shows whether the reader
    // kept it.
    float radius = 0.3f;
    bool flat = false;
};
VS_JSON_RECORD(Wheel, radius, flat)

struct Vehicle {
    // Later tests use the defaults of name, speed and mass as proof that a read left those fields
    // alone, so a change here must be carried over to them.
    std::string name = "bike";
    int speed = 5;
    std::int64_t odometer = 0;
    double mass = 12.5;
    float fuel = 1.0f;
    bool lights = true;
    Gear gear = Gear::Neutral;
    Paint paint = Paint::Red;
    std::vector<int> lapTimes;
    std::vector<std::string> tags;
    // std::vector<bool> returns proxy objects instead of bool references, so its elements cannot
    // be filled in place like those of other vectors.
    std::vector<bool> flags;
    Wheel front;
    std::vector<Wheel> spares;
    // Although this is a character type in C++, it must be written and read as a number from 0 to
    // 255.
    std::uint8_t seats = 1;
};
// The names listed here are the JSON keys and have to match the members. Their order matches the
// declaration, which the output order test relies on.
VS_JSON_RECORD(Vehicle, name, speed, odometer, mass, fuel, lights, gear, paint, lapTimes, tags, flags, front, spares,
               seats)

struct Floats {
    float f = 0;
    double d = 0;
    std::vector<float> samples;
};
VS_JSON_RECORD(Floats, f, d, samples)

struct Empty {};
VS_JSON_RECORD(Empty)

std::uint32_t Bits(float value) { return std::bit_cast<std::uint32_t>(value); }

// The values are chosen to strain the text form: quotes, a line break and a two-byte character in
// the name, the smallest 64-bit integer, an empty string inside a list, and the largest 8-bit
// value.
TEST(JsonRecordTest, RoundTripKeepsEveryFieldKind) {
    Vehicle v;
    v.name = "car \"GT\" \xc3\xa9\n";
    v.speed = -120;
    v.odometer = std::numeric_limits<std::int64_t>::min();
    v.mass = 1234.000001;
    v.fuel = 0.1f;
    v.lights = false;
    v.gear = Gear::Reverse;
    v.paint = Paint::Blue;
    v.lapTimes = {61, 59, 0};
    v.tags = {"", "fast"};
    v.flags = {true, false, true};
    v.front = {0.45f, true};
    v.spares = {{0.2f, false}, {0.25f, true}};
    v.seats = 255;

    const JsonResult<Vehicle> back = FromJson<Vehicle>(ToJson(v));
    ASSERT_TRUE(back.IsOk()) << back.Error();
    const Vehicle& r = back.Value();
    EXPECT_EQ(r.name, v.name);
    EXPECT_EQ(r.speed, v.speed);
    EXPECT_EQ(r.odometer, v.odometer);
    EXPECT_EQ(r.mass, v.mass);
    // Comparing bit patterns is stricter than ==, which would accept 0.0 in place of -0.0.
    EXPECT_EQ(Bits(r.fuel), Bits(v.fuel));
    EXPECT_EQ(r.lights, v.lights);
    EXPECT_EQ(r.gear, v.gear);
    EXPECT_EQ(r.paint, v.paint);
    EXPECT_EQ(r.lapTimes, v.lapTimes);
    EXPECT_EQ(r.tags, v.tags);
    EXPECT_EQ(r.flags, v.flags);
    EXPECT_EQ(Bits(r.front.radius), Bits(v.front.radius));
    EXPECT_EQ(r.front.flat, true);
    ASSERT_EQ(r.spares.size(), 2u);
    EXPECT_EQ(Bits(r.spares[1].radius), Bits(0.25f));
    EXPECT_EQ(r.seats, 255);
}

TEST(JsonRecordTest, WritesFieldsInDeclarationOrderWithShortestFloats) {
    Wheel w;
    w.radius = 0.1f;
    // The float must be printed from its own precision; widened to double first, 0.1f would come
    // out as 0.10000000149011612.
    EXPECT_EQ(ToJson(w), R"({"radius":0.1,"flat":false})");
    EXPECT_EQ(ToJson(Empty{}), "{}");
    const std::string text = ToJson(Vehicle{});
    EXPECT_LT(text.find("\"name\""), text.find("\"speed\""));
    EXPECT_LT(text.find("\"front\""), text.find("\"seats\""));
}

TEST(JsonRecordTest, AwkwardFloatsReadBackBitExact) {
    const float values[] = {0.1f,
                            1e-7f,
                            16777217.0f,  // rounds to 16777216
                            16777215.0f,
                            FLT_MAX,
                            -FLT_MAX,
                            FLT_MIN,
                            std::numeric_limits<float>::denorm_min(),
                            -0.0f,
                            0.0f,
                            7.038531e-26f,  // decimal -> double -> float rounds wrongly for this one
                            3.14159265f,
                            1.0f / 3.0f,
                            123456789.0f};
    for (const float value : values) {
        Floats in;
        in.f = value;
        // Dividing in double precision produces digits that a float cannot hold, so this field
        // would reveal a reader or writer that passes doubles through float.
        in.d = static_cast<double>(value) / 3.0;
        const std::string text = ToJson(in);
        const JsonResult<Floats> out = FromJson<Floats>(text);
        ASSERT_TRUE(out.IsOk()) << text << ": " << out.Error();
        EXPECT_EQ(Bits(out.Value().f), Bits(value)) << text;
        EXPECT_EQ(std::bit_cast<std::uint64_t>(out.Value().d), std::bit_cast<std::uint64_t>(in.d)) << text;
    }
}

// JSON has no text for NaN or infinity, so they are written as null. A null then leaves a float at
// its default and becomes 0 inside an array, whereas an integer field rejects null.
TEST(JsonRecordTest, NonFiniteFloatsWriteNullAndReadAsDefault) {
    Floats in;
    in.f = std::numeric_limits<float>::quiet_NaN();
    in.d = -std::numeric_limits<double>::infinity();
    in.samples = {1.5f, std::numeric_limits<float>::infinity()};
    const std::string text = ToJson(in);
    EXPECT_EQ(text, R"({"f":null,"d":null,"samples":[1.5,null]})");
    const JsonResult<Floats> out = FromJson<Floats>(text);
    ASSERT_TRUE(out.IsOk()) << out.Error();
    EXPECT_EQ(out.Value().f, 0.0f);
    EXPECT_EQ(out.Value().d, 0.0);
    EXPECT_EQ(out.Value().samples, (std::vector<float>{1.5f, 0.0f}));
}

// Unknown keys are skipped whatever their value holds, including nested arrays and objects. The
// key "name2" also shows that a key must match in full, since its number would be an error for the
// string field "name".
TEST(JsonRecordTest, MissingKeysKeepDefaultsAndUnknownKeysAreIgnored) {
    const JsonResult<Vehicle> r =
        FromJson<Vehicle>(R"({"speed": 9, "front": {"flat": true}, "turbo": [1, {"x": null}], "name2": 3})");
    ASSERT_TRUE(r.IsOk()) << r.Error();
    EXPECT_EQ(r.Value().speed, 9);
    EXPECT_EQ(r.Value().name, "bike");
    EXPECT_EQ(r.Value().mass, 12.5);
    EXPECT_TRUE(r.Value().front.flat);
    EXPECT_EQ(r.Value().front.radius, 0.3f);  // nested default survives a partial nested object
}

struct ErrorCase {
    const char* text;
    const char* errorFragment;
};

TEST(JsonRecordTest, BadInputGivesAnErrorNamingTheField) {
    // Syntax is judged first, then the kind of the outermost value, then the fields. Error paths
    // join members with dots and elements with brackets, so a bad flag in the second spare is
    // 'spares[1].flat'. Number limits are tried one step past the end, such as 256 for seats. The
    // value 1e39 parses but does not fit a float, while 1e400 exceeds even a double and already
    // fails as JSON.
    const ErrorCase cases[] = {
        {"", "not valid JSON"},
        {"not json", "not valid JSON"},
        {R"({"speed": 1)", "not valid JSON"},
        {R"({"name": "secret-value" oops})", "not valid JSON"},
        {"[1, 2]", "expected a JSON object, got array"},
        {"null", "expected a JSON object, got null"},
        {"42", "expected a JSON object, got number"},
        {R"({"speed": "fast"})", "field 'speed': expected an integer, got string"},
        {R"({"speed": 1.5})", "field 'speed': expected an integer, got number"},
        {R"({"speed": null})", "field 'speed': expected an integer, got null"},
        {R"({"speed": 2147483648})", "field 'speed': integer out of range"},
        {R"({"speed": -2147483649})", "field 'speed': integer out of range"},
        {R"({"odometer": 9223372036854775808})", "field 'odometer': integer out of range"},
        {R"({"seats": 256})", "field 'seats': integer out of range"},
        {R"({"seats": -1})", "field 'seats': integer out of range"},
        {R"({"lights": 1})", "field 'lights': expected a boolean, got number"},
        {R"({"name": 5})", "field 'name': expected a string, got number"},
        {R"({"fuel": "1.0"})", "field 'fuel': expected a number, got string"},
        {R"({"fuel": 1e39})", "field 'fuel': number out of range for a float"},
        {R"({"mass": 1e400})", "not valid JSON"},
        {R"({"gear": 3})", "field 'gear': not a known value of the enum"},
        {R"({"gear": 300})", "field 'gear': integer out of range"},
        {R"({"lapTimes": {"a": 1}})", "field 'lapTimes': expected an array, got object"},
        {R"({"lapTimes": [1, "2"]})", "field 'lapTimes[1]': expected an integer, got string"},
        {R"({"flags": [true, 0]})", "field 'flags[1]': expected a boolean, got number"},
        {R"({"front": 1})", "field 'front': expected an object, got number"},
        {R"({"front": {"radius": true}})", "field 'front.radius': expected a number, got boolean"},
        {R"({"spares": [{}, {"flat": "no"}]})", "field 'spares[1].flat': expected a boolean, got string"},
    };
    for (const ErrorCase& c : cases) {
        const JsonResult<Vehicle> r = FromJson<Vehicle>(c.text);
        EXPECT_FALSE(r.IsOk()) << c.text;
        EXPECT_NE(r.Error().find(c.errorFragment), std::string::npos) << c.text << " -> " << r.Error();
        // Error texts may name fields but must not repeat values from the input.
        EXPECT_EQ(r.Error().find("secret-value"), std::string::npos) << r.Error();
        EXPECT_EQ(r.Value().speed, 5) << "a failed read hands out a fresh default record";
    }
}

TEST(JsonRecordTest, LimitsOfEachIntegerTypeAreAccepted) {
    Vehicle v;
    v.speed = std::numeric_limits<int>::min();
    v.odometer = std::numeric_limits<std::int64_t>::max();
    const JsonResult<Vehicle> r = FromJson<Vehicle>(ToJson(v));
    ASSERT_TRUE(r.IsOk()) << r.Error();
    EXPECT_EQ(r.Value().speed, v.speed);
    EXPECT_EQ(r.Value().odometer, v.odometer);
    // Paint has no declared range, so a number that matches none of its names is still accepted.
    EXPECT_TRUE(FromJson<Vehicle>(R"({"paint": -7})").IsOk());
}

TEST(JsonRecordTest, DeeplyNestedInputIsRejectedWithoutCrashing) {
    // A reader that recurses once per bracket could exhaust the stack at this depth. The second
    // input puts the nesting under a known field, so skipping unknown content cannot hide the
    // problem.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    EXPECT_FALSE(FromJson<Vehicle>(deep).IsOk());
    const std::string deepField = R"({"front": )" + std::string(50000, '[') + std::string(50000, ']') + "}";
    EXPECT_FALSE(FromJson<Vehicle>(deepField).IsOk());
}

TEST(JsonRecordTest, InvalidUtf8IsReplacedOnWriteInsteadOfThrowing) {
    Vehicle v;
    // The byte 0xFF never occurs in valid UTF-8. It is replaced by U+FFFD, whose encoding is the
    // three bytes EF BF BD expected below, and the text around it is kept.
    v.name = "bad \xff byte";
    std::string text;
    ASSERT_NO_THROW(text = ToJson(v));
    const JsonResult<Vehicle> r = FromJson<Vehicle>(text);
    ASSERT_TRUE(r.IsOk()) << r.Error();
    EXPECT_EQ(r.Value().name, "bad \xef\xbf\xbd byte");
}

TEST(JsonRecordTest, PrettyOutputReadsBackTheSame) {
    Vehicle v;
    v.tags = {"x"};
    const std::string pretty = ToJson(v, true);
    EXPECT_NE(pretty.find('\n'), std::string::npos);
    const JsonResult<Vehicle> r = FromJson<Vehicle>(pretty);
    ASSERT_TRUE(r.IsOk()) << r.Error();
    // Vehicle has no equality operator, so equal compact text stands in for equal records.
    EXPECT_EQ(ToJson(r.Value()), ToJson(v));
}

}  // namespace
}  // namespace engine
