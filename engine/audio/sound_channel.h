#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/sound_asset.h"

namespace engine {

namespace audio_detail {
struct ChannelTable;
}

// Handle to one playback of a sound on the audio manager. The manager reuses its channel
// slots; a handle remembers which playback it was given (slot plus generation), so once that
// playback has ended the handle says so for good, even when a newer sound plays on the same
// slot. An empty handle (the default, or a play that could not start) reads as ended. A
// handle outliving its manager also reads as ended.
class SoundChannel {
public:
    SoundChannel() = default;

    // The playback is over: finished, stopped, or never started.
    bool HasEnded() const;
    // Not ended: sounding, or still waiting out its start delay.
    bool IsPlaying() const { return !HasEnded(); }
    // Still waiting out its start delay.
    bool IsWaiting() const;
    // Stops this playback only; a newer playback on the same slot is left alone.
    void Stop() const;
    // The asset being played, or null once ended.
    SoundAssetPtr Asset() const;

    // The manager's slot (also the back end's channel id); -1 for an empty handle.
    int Index() const { return index_; }
    std::uint32_t Generation() const { return generation_; }

    friend bool operator==(const SoundChannel& a, const SoundChannel& b) {
        return a.index_ == b.index_ && a.generation_ == b.generation_ && !a.table_.owner_before(b.table_) &&
               !b.table_.owner_before(a.table_);
    }

private:
    friend class AudioManager;
    SoundChannel(std::weak_ptr<audio_detail::ChannelTable> table, int index, std::uint32_t generation)
        : table_(std::move(table)), index_(index), generation_(generation) {}

    std::weak_ptr<audio_detail::ChannelTable> table_;
    int index_ = -1;
    std::uint32_t generation_ = 0;
};

}  // namespace engine
