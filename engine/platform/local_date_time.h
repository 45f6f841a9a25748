#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A calendar date and time of day as the phone's clock shows it, with no time zone
// (proleptic Gregorian calendar, years 1 to 9999).
struct LocalDateTime {
    int year = 1970;
    int month = 1;  // 1-12
    int day = 1;    // 1-31
    int hour = 0;   // 0-23
    int minute = 0;
    int second = 0;

    // Whole seconds since 1970-01-01T00:00:00 on the same zone-less scale; day arithmetic
    // on it never meets a daylight-saving jump.
    std::int64_t Seconds() const;
    // The date and time `seconds` stands for, held to years 1 to 9999.
    static LocalDateTime FromSeconds(std::int64_t seconds);

    // 0 Sunday, 1 Monday, ... 6 Saturday.
    int DayOfWeek() const;
    // 28 to 31; 0 for a month outside 1-12.
    static int DaysInMonth(int year, int month);
    // Whether every field is within its range (the day within its month).
    bool Valid() const;

    // "YYYY-MM-DDTHH:MM" or "YYYY-MM-DDTHH:MM:SS", every field in range; nothing otherwise.
    static std::optional<LocalDateTime> Parse(std::string_view text);
    // "YYYY-MM-DDTHH:MM:SS".
    std::string ToString() const;

    friend auto operator<=>(const LocalDateTime&, const LocalDateTime&) = default;
};

// The English name of a day of the week (0 Sunday); empty outside 0-6.
std::string_view DayOfWeekName(int dayOfWeek);

}  // namespace engine
