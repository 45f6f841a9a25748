/*
 * Converts between calendar fields and a count of seconds, and between fields and fixed-width
 * text. Both numeric directions pass through a day number relative to 1970-01-01: Seconds builds
 * on DaysFromCivil, FromSeconds on its inverse CivilFromDays, and DayOfWeek takes the day number
 * modulo 7. Parse returns a value only after checking shape, digits and Valid, while Seconds,
 * DayOfWeek and ToString use the fields as they stand.
 */
#include "engine/platform/local_date_time.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace engine {

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Days from 1970-01-01 to a civil date (the usual era-based count of the Gregorian cycle).
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
    // Years are counted from 1 March here, so January and February belong to the year before and a
    // leap day falls at the very end.
    y -= m <= 2 ? 1 : 0;
    // Integer division truncates toward zero, so negative years are shifted to round down: -1
    // gives (-1 - 399) / 400 = -1, which keeps yoe within 0 to 399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t mp = m > 2 ? m - 3 : m + 9;
    // The term (153 * mp + 2) / 5 is the number of days before month mp, counted from March: 0 for
    // March, 155 / 5 = 31 for April, 308 / 5 = 61 for May.
    const std::int64_t doy = (153 * mp + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    // Takes out the leap days before dividing by 365. The last term matters on the final day of an
    // era: doe 146096 gives 145999 / 365 = 399, where 146000 would give year 400.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

const std::int64_t kFirst = DaysFromCivil(1, 1, 1) * kSecondsPerDay;
const std::int64_t kLast = DaysFromCivil(9999, 12, 31) * kSecondsPerDay + kSecondsPerDay - 1;

// Succeeds only if all `count` characters are ASCII digits, so signs and spaces fail; `out` is
// left alone on failure.
bool Digits(std::string_view text, std::size_t at, std::size_t count, int& out) {
    if (at + count > text.size()) return false;
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    out = value;
    return true;
}

}  // namespace

std::int64_t LocalDateTime::Seconds() const {
    return DaysFromCivil(year, month, day) * kSecondsPerDay + hour * 3600 + minute * 60 + second;
}

LocalDateTime LocalDateTime::FromSeconds(std::int64_t seconds) {
    seconds = std::clamp(seconds, kFirst, kLast);
    std::int64_t days = seconds / kSecondsPerDay;
    std::int64_t rest = seconds % kSecondsPerDay;
    // A moment before 1970 leaves a negative remainder: -1 gives day 0 and rest -1, corrected to
    // day -1 and rest 86399, which is 1969-12-31T23:59:59.
    if (rest < 0) {
        rest += kSecondsPerDay;
        --days;
    }
    LocalDateTime t;
    CivilFromDays(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(rest / 3600);
    t.minute = static_cast<int>(rest / 60 % 60);
    t.second = static_cast<int>(rest % 60);
    return t;
}

int LocalDateTime::DayOfWeek() const {
    const std::int64_t days = DaysFromCivil(year, month, day);  // 1970-01-01 was a Thursday
    // The added 7 lifts a negative remainder and the 4 makes day 0 a Thursday: day -1 gives (-1 +
    // 7 + 4) % 7 = 3, Wednesday.
    const std::int64_t w = (days % 7 + 7 + 4) % 7;
    return static_cast<int>(w);
}

int LocalDateTime::DaysInMonth(int year, int month) {
    static constexpr std::array<int, 12> kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeap(year) ? 29 : kDays[static_cast<std::size_t>(month - 1)];
}

bool LocalDateTime::Valid() const {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month) &&
           hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59;
}

std::optional<LocalDateTime> LocalDateTime::Parse(std::string_view text) {
    // Must come first, because the shape test indexes up to text[13], and text[16] in the long
    // form.
    if (text.size() != 16 && text.size() != 19) return std::nullopt;
    LocalDateTime t;
    const bool shape = text[4] == '-' && text[7] == '-' && text[10] == 'T' && text[13] == ':' &&
                       (text.size() == 16 || text[16] == ':');
    if (!shape || !Digits(text, 0, 4, t.year) || !Digits(text, 5, 2, t.month) || !Digits(text, 8, 2, t.day) ||
        !Digits(text, 11, 2, t.hour) || !Digits(text, 14, 2, t.minute))
        return std::nullopt;
    if (text.size() == 19 && !Digits(text, 17, 2, t.second)) return std::nullopt;
    if (!t.Valid()) return std::nullopt;
    return t;
}

std::string LocalDateTime::ToString() const {
    // Has room even for unchecked fields: six ints of up to 11 characters, five separators and the
    // terminator take 72 bytes.
    char buffer[80];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour, minute, second);
    return buffer;
}

std::string_view DayOfWeekName(int dayOfWeek) {
    static constexpr std::array<std::string_view, 7> kNames{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                            "Thursday", "Friday", "Saturday"};
    if (dayOfWeek < 0 || dayOfWeek > 6) return {};
    return kNames[static_cast<std::size_t>(dayOfWeek)];
}

}  // namespace engine
