#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/sound_asset.h"

// Internal to the audio manager: the channel slots shared with SoundChannel handles.
namespace engine {

class AudioManager;

namespace audio_detail {

struct Slot {
    std::uint32_t generation = 0;  // bumped at each allocation; handles compare against it
    bool busy = false;
    bool started = false;  // the back end has been told to start (the delay is over)
    bool music = false;
    SoundAssetPtr asset;
    std::vector<AudioClip> clips;  // taken at play, so later edits of the asset do not shift it
    SoundLoopMode mode = SoundLoopMode::Once;
    double startAt = 0.0;    // manager clock when the first clip begins
    double clipStart = 0.0;  // manager clock when the current clip began
    std::size_t clip = 0;
    float assetVolume = 1.f;
    float appliedVolume = 0.f;  // last volume given to the back end
    std::uint64_t serial = 0;   // play order, for taking over the oldest slot
};

struct ChannelTable {
    AudioManager* owner = nullptr;
    std::vector<Slot> slots;
};

}  // namespace audio_detail
}  // namespace engine
