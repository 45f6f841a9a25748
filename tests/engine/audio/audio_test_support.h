#pragma once

#include <initializer_list>
#include <memory>
#include <string>

#include "engine/audio/audio_manager.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/core/engine.h"

namespace engine::test {

// Frame length that adds up exactly in binary, so "after 0.5 s" lands on a known frame.
inline constexpr float kFrame = 0.125f;

inline SoundAssetPtr MakeSound(std::string name, std::initializer_list<float> lengths,
                               SoundLoopMode mode = SoundLoopMode::Once, float delay = 0.f) {
    auto asset = std::make_shared<SoundAsset>();
    asset->name = name;
    int i = 0;
    for (float length : lengths) asset->clips.push_back({name + "_" + std::to_string(i++), "", length});
    asset->loopMode = mode;
    asset->startDelay = delay;
    return asset;
}

// A fresh engine with its audio manager wired to a recording back end.
class AudioTest : public ::testing::Test {
protected:
    AudioTest() : audio(engine.Service<AudioManager>()), record(std::make_shared<RecordingAudioBackend>(engine)) {
        audio.SetBackend(record);
    }
    void Frames(int n) { engine.RunFrames(n, kFrame); }

    Engine engine;
    AudioManager& audio;
    std::shared_ptr<RecordingAudioBackend> record;
};

}  // namespace engine::test
