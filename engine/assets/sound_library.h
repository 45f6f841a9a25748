#pragma once

#include <cstddef>
#include <string_view>

#include "engine/platform/result.h"

namespace engine {

class AudioManager;
class AssetDatabase;

// Fills the audio manager's named sounds and music from a library file of the assets:
//   {"sounds": {"Click": "ui_click", "Brake": "brake"}, "music": {"BGM": "theme"}}
// Each value is a sound name the asset database knows (a .sound.json or a .wav). An entry
// that cannot be found or read is logged, naming it, and skipped; the others still load.
// Gives the number of names registered, or a failure when the file itself is missing or
// malformed.
inline constexpr std::string_view kDefaultSoundLibraryPath = "audio/sound_library.json";
Result<std::size_t> LoadSoundLibrary(AudioManager& audio, AssetDatabase& assets,
                                     std::string_view path = kDefaultSoundLibraryPath);

}  // namespace engine
