/*
 * Fixes the exact text that Format, FormatFloat and FormatDouble produce, using tables of actual
 * and wanted strings. Format replaces numbered placeholders, and the two number functions supply
 * the shortest digits that still read back to the same value. The last test closes the loop by
 * parsing float text again.
 */
#include "engine/platform/format.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>

namespace engine {
namespace {

struct Case {
    std::string got;
    std::string want;
};

// A placeholder is a plain index in braces; anything else in braces, or an index with no argument,
// stays as written. Doubled braces give one literal brace, so "{{{0}}}" with 3 becomes "{3}".
// Enums print their number and a null C string prints as nothing.
TEST(FormatTest, FillsPlaceholders) {
    enum class Gear { Reverse = -1, First = 1 };
    const std::string name = "bike";
    const Case cases[] = {
        {Format("Remote data loaded (last fetch time {0}).", 0.5f), "Remote data loaded (last fetch time 0.5)."},
        {Format("{0} and {1}", true, false), "True and False"},
        {Format("{1}{0}{1}", "a", "b"), "bab"},
        {Format("{0}-{0}-{0}", 7), "7-7-7"},
        {Format("no args {0}"), "no args {0}"},
        {Format("{0} {1} {2}", 1, 2), "1 2 {2}"},
        {Format("{99999999999999999999}", 1), "{99999999999999999999}"},
        {Format("{{0}} is {0}", 3), "{0} is 3"},
        {Format("{{{0}}}", 3), "{3}"},
        {Format("}} {{", 1), "} {"},
        {Format("lone { and } stay", 1), "lone { and } stay"},
        {Format("{-1} {a} {0 } {} {0", 5), "{-1} {a} {0 } {} {0"},
        {Format("{0}{1}{2}{3}", name, std::string_view("view"), 'c', static_cast<const char*>(nullptr)), "bikeviewc"},
        {Format("{0} {1} {2}", -42, 18446744073709551615ull, std::numeric_limits<long long>::min()),
         "-42 18446744073709551615 -9223372036854775808"},
        {Format("{0} {1}", Gear::Reverse, Gear::First), "-1 1"},
        {Format("{10}", 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, "ten"), "ten"},
        {Format(""), ""},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

// Large floats stay plain up to seven integer places, or longer if their shortest digits fill
// every place: 16777216 needs all eight digits, while 1e7 needs one and becomes 1E+07. Small
// values switch to an exponent between 0.0001 and 0.00001. For doubles the upper switch lies
// between 1e14 and 1e15.
TEST(FormatTest, FloatsPrintShortestRoundTripText) {
    const Case cases[] = {
        {FormatFloat(0.5f), "0.5"},
        {FormatFloat(2000.0f), "2000"},
        {FormatFloat(0.1f), "0.1"},
        {FormatFloat(1.0f / 3.0f), "0.33333334"},
        {FormatFloat(123.456f), "123.456"},
        {FormatFloat(-2.5f), "-2.5"},
        {FormatFloat(0.0f), "0"},
        {FormatFloat(-0.0f), "-0"},
        {FormatFloat(1e-7f), "1E-07"},
        {FormatFloat(0.0001f), "0.0001"},
        {FormatFloat(0.00001f), "1E-05"},
        {FormatFloat(1234567.0f), "1234567"},
        {FormatFloat(1e7f), "1E+07"},
        {FormatFloat(16777216.0f), "16777216"},
        {FormatFloat(123456789.0f), "1.2345679E+08"},
        {FormatFloat(FLT_MAX), "3.4028235E+38"},
        {FormatFloat(std::numeric_limits<float>::denorm_min()), "1E-45"},
        {FormatFloat(std::numeric_limits<float>::quiet_NaN()), "NaN"},
        {FormatFloat(std::numeric_limits<float>::infinity()), "Infinity"},
        {FormatFloat(-std::numeric_limits<float>::infinity()), "-Infinity"},
        {FormatDouble(0.1 + 0.2), "0.30000000000000004"},
        {FormatDouble(1.0 / 3.0), "0.3333333333333333"},
        {FormatDouble(1e14), "100000000000000"},
        {FormatDouble(1e15), "1E+15"},
        {FormatDouble(1.5e-300), "1.5E-300"},
        {Format("{0}|{1}", 2.25, 1e-7f), "2.25|1E-07"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(FormatTest, FloatTextReadsBackToTheSameFloat) {
    // The literal 16777217 is already rounded to 16777216 as a float, so that is the value to be
    // read back. Subnormal values do not belong in this list, as std::stof may report them as out
    // of range.
    const float values[] = {0.1f, 1e-7f, 3.14159265f, 16777217.0f, FLT_MAX, FLT_MIN, 7.038531e-26f, 1e20f, -123.5e-9f};
    for (const float value : values) {
        const std::string text = FormatFloat(value);
        EXPECT_EQ(std::stof(text), value) << text;
    }
}

}  // namespace
}  // namespace engine
