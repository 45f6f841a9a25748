/*
 * Converts reminder kinds to their text names and back through one table indexed by the enum's
 * number.
 */
#include "_FrameWork_Kelvo/Notifications/NotiType.h"

#include <array>

namespace {

// Entry i must name the kind with value i: 8 gives "WEEKEND_11AM". A reordered entry would change
// both conversions.
constexpr std::array<std::string_view, kNotiTypeCount> kNames{
    "NONE",         "DAILY_12_AM",   "DAILY_9_PM",      "DAILY_RW_AVAILABLE_12", "DAILY_RW_AVAILABLE_9", "OFFLINE_3_DAY",
    "STAGE_REQUIRE_12", "STAGE_REQUIRE_9", "WEEKEND_11AM", "WEEKEND_15PM", "WEEKEND_19PM", "WEEKEND_22PM"};

}  // namespace

std::string_view ToString(NotiType type) {
    const int i = static_cast<int>(type);
    if (i < 0 || i >= kNotiTypeCount) return {};
    return kNames[static_cast<std::size_t>(i)];
}

// The match is exact, including case; an unknown name gives nullopt.
std::optional<NotiType> ParseNotiType(std::string_view name) {
    for (int i = 0; i < kNotiTypeCount; ++i)
        if (kNames[static_cast<std::size_t>(i)] == name) return static_cast<NotiType>(i);
    return std::nullopt;
}
