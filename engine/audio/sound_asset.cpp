/*
 * Converts loop modes to and from text through one shared table, so both directions use the same
 * names.
 */
#include "engine/audio/sound_asset.h"

#include <array>
#include <cctype>
#include <utility>

namespace engine {

namespace {

constexpr std::array<std::pair<SoundLoopMode, std::string_view>, 4> kNames{{
    {SoundLoopMode::Once, "Once"},
    {SoundLoopMode::Loop, "Loop"},
    {SoundLoopMode::Sequence, "Sequence"},
    {SoundLoopMode::LoopSequence, "LoopSequence"},
}};

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // std::tolower is undefined for negative values other than EOF, hence the casts to unsigned
    // char.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

std::string_view ToString(SoundLoopMode mode) {
    for (const auto& [m, name] : kNames)
        if (m == mode) return name;
    // Reached only for a value that has no entry in the table.
    return "Once";
}

std::optional<SoundLoopMode> ParseSoundLoopMode(std::string_view text) {
    for (const auto& [m, name] : kNames)
        if (EqualsIgnoringCase(text, name)) return m;
    // Unknown or empty text gives no mode, which leaves the fallback to the caller.
    return std::nullopt;
}

}  // namespace engine
