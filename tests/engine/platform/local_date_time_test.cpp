/*
 * Checks parsing, weekday and month arithmetic, and conversion to and from a count of seconds for
 * a calendar time without a zone. Valid years run from 1 to 9999. Parse answers bad text with an
 * empty optional, while FromSeconds pulls counts beyond that range back to its first or last
 * second.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/platform/local_date_time.h"

using engine::LocalDateTime;

TEST(LocalDateTimeTest, ParsesOnlyWellFormedCalendarTimes) {
    struct Case {
        const char* text;
        std::optional<LocalDateTime> expected;
    };
    // Fields have a fixed width and a "T" between date and time; seconds may be left out and are
    // then 0. The right shape is not enough, since April 31, hour 24 and second 60 are refused as
    // well.
    const Case cases[] = {
        {"2021-03-10T14:30", LocalDateTime{2021, 3, 10, 14, 30, 0}},
        {"2021-03-10T14:30:59", LocalDateTime{2021, 3, 10, 14, 30, 59}},
        {"2024-02-29T00:00", LocalDateTime{2024, 2, 29, 0, 0, 0}},
        {"9999-12-31T23:59:59", LocalDateTime{9999, 12, 31, 23, 59, 59}},
        {"2023-02-29T00:00", std::nullopt},   // not a leap year
        {"1900-02-29T00:00", std::nullopt},   // century, not a leap year
        {"2021-13-01T00:00", std::nullopt},
        {"2021-00-01T00:00", std::nullopt},
        {"2021-04-31T00:00", std::nullopt},
        {"2021-03-10T24:00", std::nullopt},
        {"2021-03-10T23:60", std::nullopt},
        {"2021-03-10T23:59:60", std::nullopt},
        {"0000-01-01T00:00", std::nullopt},
        {"2021-03-10 14:30", std::nullopt},
        {"2021-3-10T14:30", std::nullopt},
        {"2021-03-10T14:30:5", std::nullopt},
        {"+021-03-10T14:30", std::nullopt},
        {"2021-03-10T14:30Z", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(LocalDateTime::Parse(c.text), c.expected) << c.text;
}

// Saturday is 6 and Sunday is 0, so 7 has no name and yields an empty string.
TEST(LocalDateTimeTest, CountsDaysAndWeekdays) {
    EXPECT_EQ(LocalDateTime({2021, 3, 10}).DayOfWeek(), 3);  // a Wednesday
    EXPECT_EQ(LocalDateTime({2021, 3, 13}).DayOfWeek(), 6);
    EXPECT_EQ(LocalDateTime({1970, 1, 1}).DayOfWeek(), 4);
    EXPECT_EQ(LocalDateTime({1, 1, 1}).DayOfWeek(), 1);
    EXPECT_EQ(LocalDateTime::DaysInMonth(2024, 2), 29);
    // The year 2000 is divisible by 400 and keeps its leap day; 2100 is divisible by 100 only and
    // loses it.
    EXPECT_EQ(LocalDateTime::DaysInMonth(2000, 2), 29);
    EXPECT_EQ(LocalDateTime::DaysInMonth(2100, 2), 28);
    EXPECT_EQ(LocalDateTime::DaysInMonth(2021, 4), 30);
    // A month outside 1 to 12 gives 0 days, which callers can use as a sign of a bad month.
    EXPECT_EQ(LocalDateTime::DaysInMonth(2021, 13), 0);
    EXPECT_EQ(engine::DayOfWeekName(6), "Saturday");
    EXPECT_EQ(engine::DayOfWeekName(7), "");
}

TEST(LocalDateTimeTest, SecondsRoundTripAndHoldToTheCalendar) {
    // The second value lies just before 1970, where a count based on that year turns negative and
    // rounding toward zero would pick the wrong day.
    for (const LocalDateTime t : {LocalDateTime{2021, 3, 10, 14, 30, 5}, LocalDateTime{1969, 12, 31, 23, 59, 59},
                                  LocalDateTime{1, 1, 1, 0, 0, 0}, LocalDateTime{9999, 12, 31, 23, 59, 59}})
        EXPECT_EQ(LocalDateTime::FromSeconds(t.Seconds()), t) << t.ToString();
    // One second past the end of March must land on April 1 at midnight; the time fields left out
    // are zero.
    EXPECT_EQ(LocalDateTime({2021, 3, 31, 23, 59, 59}).Seconds() + 1, LocalDateTime({2021, 4, 1}).Seconds());
    EXPECT_EQ(LocalDateTime::FromSeconds(INT64_MAX), (LocalDateTime{9999, 12, 31, 23, 59, 59}));
    EXPECT_EQ(LocalDateTime::FromSeconds(INT64_MIN), (LocalDateTime{1, 1, 1, 0, 0, 0}));
    EXPECT_EQ(LocalDateTime({2021, 3, 10, 9, 5, 0}).ToString(), "2021-03-10T09:05:00");
}
