#pragma once

#include <memory>

#include "engine/audio/audio_backend.h"

namespace engine {

// The audio manager's back end on SDL's mixer: each manager channel is a mixer channel, clips
// are loaded from their files once (and let go of, oldest first, when many are loaded) and
// looped by the mixer. Timing stays with the manager.
class SdlMixerAudioBackend final : public AudioBackend {
public:
    // Opens the audio device; null when there is none (or the mixer cannot use it).
    static std::unique_ptr<SdlMixerAudioBackend> Open();
    ~SdlMixerAudioBackend() override;
    SdlMixerAudioBackend(const SdlMixerAudioBackend&) = delete;
    SdlMixerAudioBackend& operator=(const SdlMixerAudioBackend&) = delete;

    void Start(int channel, const AudioClip& clip, float volume, bool loop) override;
    void Stop(int channel) override;
    void SetVolume(int channel, float volume) override;

    // For tests: whether the mixer plays something on the channel, and how many clips are
    // loaded.
    bool IsChannelPlaying(int channel) const;
    int LoadedClipCount() const;

    // Loaded clips beyond this many bytes are let go of (the oldest not playing first).
    static constexpr std::size_t kMaxLoadedBytes = 48u * 1024u * 1024u;
    // The format sounds are mixed (and kept decoded) in.
    static constexpr int kMixRate = 22050;
    static constexpr int kMixChannels = 1;

    struct Impl;

private:
    explicit SdlMixerAudioBackend(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

// The mixer back end when an audio device is there, else the silent one (said once in the
// log). SDL_AUDIODRIVER=dummy gives a device that plays into nothing.
std::shared_ptr<AudioBackend> CreateDesktopAudioBackend();

}  // namespace engine
