#pragma once

#include <optional>
#include <string_view>

// The sound board's categories; the numbers are what data files may use.
enum class PlaySoundModeType { Drift = 0, Crash = 1, Horn = 2, Electric = 3, Engine = 4, Police = 5, Delivery = 6 };

inline constexpr int kPlaySoundModeTypeCount = 7;

std::string_view ToString(PlaySoundModeType type);
// A category by its name ("Drift") or its number; nothing for anything else.
std::optional<PlaySoundModeType> ParsePlaySoundModeType(std::string_view name);
