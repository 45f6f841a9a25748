/*
 * Maps sound categories to their names and back through one table, whose order must follow the
 * enum's numbers: Horn is 2, so its name is third.
 */
#include "0_Game/Scripts/Configs/PlaySoundModeType.h"

#include <array>

namespace {
constexpr std::array<std::string_view, kPlaySoundModeTypeCount> kNames = {"Drift",  "Crash",  "Horn",    "Electric",
                                                                          "Engine", "Police", "Delivery"};
}

std::string_view ToString(PlaySoundModeType type) {
    // The unsigned cast turns a negative value into a huge index, so one comparison covers both
    // ends.
    const auto index = static_cast<std::size_t>(type);
    return index < kNames.size() ? kNames[index] : std::string_view("Unknown");
}

std::optional<PlaySoundModeType> ParsePlaySoundModeType(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<PlaySoundModeType>(i);
    return std::nullopt;
}
