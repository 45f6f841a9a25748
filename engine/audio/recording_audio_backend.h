#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace engine {

class Engine;

// A back end that writes down every call, with the frame and real time it came in, so tests
// can tell what was heard, when, on which channel and how loud.
class RecordingAudioBackend final : public AudioBackend {
public:
    enum class Kind { Start, Stop, Volume };
    struct Entry {
        Kind kind;
        int channel;
        std::string clip;  // clip name (Start only)
        std::string path;  // clip file (Start only)
        float volume;      // Start and Volume
        bool loop;         // Start only
        int frame;         // engine frame count at the call
        float time;        // engine real time at the call, seconds
    };

    // Times come from `engine`, which must outlive the recorder's use.
    explicit RecordingAudioBackend(const Engine& engine) : engine_(engine) {}

    void Start(int channel, const AudioClip& clip, float volume, bool loop) override;
    void Stop(int channel) override;
    void SetVolume(int channel, float volume) override;

    const std::vector<Entry>& Entries() const { return entries_; }
    // Entries of one kind, optionally only those of one clip name.
    std::vector<Entry> Starts(std::string_view clip = {}) const;
    std::vector<Entry> Stops() const;
    // The volume the channel plays at now per the record (last Start or Volume), or -1 when
    // the channel is not sounding.
    float CurrentVolume(int channel) const;
    bool IsSounding(int channel) const;
    void Clear() { entries_.clear(); }

private:
    void Add(Kind kind, int channel, const AudioClip* clip, float volume, bool loop);

    const Engine& engine_;
    std::vector<Entry> entries_;
};

}  // namespace engine
