#pragma once

#include "engine/audio/audio_clip.h"

namespace engine {

// Where the audio manager's decisions become sound. Channels are small integers chosen by
// the manager; a channel plays one clip at a time. The manager keeps all timing itself
// (delays, clip ends, sequences), so a back end only starts, stops and sets volumes.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Starts `clip` on `channel` from its beginning, replacing whatever the channel played.
    // With `loop` the back end repeats the clip until told to stop.
    virtual void Start(int channel, const AudioClip& clip, float volume, bool loop) = 0;
    // Silences the channel. Also sent when a clip reaches its end, so it may find the
    // channel already quiet.
    virtual void Stop(int channel) = 0;
    virtual void SetVolume(int channel, float volume) = 0;
};

// Plays nothing: headless runs and tests that do not listen.
class NullAudioBackend final : public AudioBackend {
public:
    void Start(int, const AudioClip&, float, bool) override {}
    void Stop(int) override {}
    void SetVolume(int, float) override {}
};

}  // namespace engine
