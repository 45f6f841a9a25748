#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

// How a playing sound asset walks its clips.
enum class SoundLoopMode {
    Once,          // the first clip, once
    Loop,          // the first clip, repeated until stopped
    Sequence,      // every clip in order, once
    LoopSequence,  // every clip in order, repeated until stopped
};

std::string_view ToString(SoundLoopMode mode);
// Accepts the names above in any letter case ("once", "loop", "sequence", "loopSequence").
std::optional<SoundLoopMode> ParseSoundLoopMode(std::string_view text);

// A sound as the game uses it. One instance is shared by everyone who plays it, so a setting
// written by one user (the start delay, the loop mode) is what the next play of anyone uses.
// The audio manager reads every field at the moment of each play.
struct SoundAsset {
    std::string name;
    std::vector<AudioClip> clips;
    SoundLoopMode loopMode = SoundLoopMode::Once;
    float startDelay = 0.f;  // seconds between the play call and the first clip
    float volume = 1.f;      // 0..1, multiplied by the manager's sound or music volume

    // Length of the first clip in seconds; 0 when the list is empty.
    float FirstClipLength() const { return clips.empty() ? 0.f : clips.front().length; }
};

using SoundAssetPtr = std::shared_ptr<SoundAsset>;

}  // namespace engine
