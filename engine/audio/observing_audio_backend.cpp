/*
 * Forwards each call to the wrapped back end first, then reports starts and stops as observations.
 * The clip name kept per channel at Start lets Stop name the clip and tell a sounding channel from
 * a quiet one. Volume changes pass through unreported.
 */
#include "engine/audio/observing_audio_backend.h"

#include "engine/platform/observations.h"

namespace engine {

ObservingAudioBackend::ObservingAudioBackend(std::shared_ptr<AudioBackend> next)
    : next_(next ? std::move(next) : std::make_shared<NullAudioBackend>()) {}

void ObservingAudioBackend::Start(int channel, const AudioClip& clip, float volume, bool loop) {
    next_->Start(channel, clip, volume, loop);
    if (channel < 0) return;
    // Channels 0 to 5 need six entries, so a start on channel 5 grows the list to 6; skipped
    // channels get empty names and read as quiet.
    if (static_cast<std::size_t>(channel) >= sounding_.size()) sounding_.resize(static_cast<std::size_t>(channel) + 1);
    sounding_[static_cast<std::size_t>(channel)] = clip.name;
    Observations::Emit("sound_started",
                       {{"clip", clip.name}, {"channel", channel}, {"volume", volume}, {"loop", loop}});
}

void ObservingAudioBackend::Stop(int channel) {
    next_->Stop(channel);
    if (channel < 0 || static_cast<std::size_t>(channel) >= sounding_.size()) return;
    std::string& name = sounding_[static_cast<std::size_t>(channel)];
    if (name.empty()) return;
    Observations::Emit("sound_stopped", {{"clip", name}, {"channel", channel}});
    // A second Stop on this channel is still forwarded but no longer reported.
    name.clear();
}

void ObservingAudioBackend::SetVolume(int channel, float volume) { next_->SetVolume(channel, volume); }

}  // namespace engine
