#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace engine {

// Passes everything on to another back end and reports sounds started and stopped as
// observations. A stop is reported only for a channel that was sounding.
class ObservingAudioBackend final : public AudioBackend {
public:
    explicit ObservingAudioBackend(std::shared_ptr<AudioBackend> next);

    void Start(int channel, const AudioClip& clip, float volume, bool loop) override;
    void Stop(int channel) override;
    void SetVolume(int channel, float volume) override;

private:
    std::shared_ptr<AudioBackend> next_;
    std::vector<std::string> sounding_;  // clip name by channel, empty when quiet
};

}  // namespace engine
