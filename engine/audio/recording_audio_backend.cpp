/*
 * Appends each back end call to one list in call order, stamped with the engine's frame count and
 * real time, and answers queries by walking that list. No separate channel state is kept, so after
 * Clear a channel reads as quiet until its next Start.
 */
#include "engine/audio/recording_audio_backend.h"

#include "engine/core/engine.h"

namespace engine {

void RecordingAudioBackend::Start(int channel, const AudioClip& clip, float volume, bool loop) {
    Add(Kind::Start, channel, &clip, volume, loop);
}

void RecordingAudioBackend::Stop(int channel) { Add(Kind::Stop, channel, nullptr, 0.f, false); }

void RecordingAudioBackend::SetVolume(int channel, float volume) { Add(Kind::Volume, channel, nullptr, volume, false); }

void RecordingAudioBackend::Add(Kind kind, int channel, const AudioClip* clip, float volume, bool loop) {
    const TimeState& t = engine_.time();
    entries_.push_back(Entry{kind, channel, clip ? clip->name : std::string(), clip ? clip->path : std::string(),
                             volume, loop, t.frameCount, static_cast<float>(t.unscaledTime)});
}

// The entries are copied, so the result stays usable after Clear.
std::vector<RecordingAudioBackend::Entry> RecordingAudioBackend::Starts(std::string_view clip) const {
    std::vector<Entry> out;
    for (const Entry& e : entries_)
        if (e.kind == Kind::Start && (clip.empty() || e.clip == clip)) out.push_back(e);
    return out;
}

std::vector<RecordingAudioBackend::Entry> RecordingAudioBackend::Stops() const {
    std::vector<Entry> out;
    for (const Entry& e : entries_)
        if (e.kind == Kind::Stop) out.push_back(e);
    return out;
}

float RecordingAudioBackend::CurrentVolume(int channel) const {
    // A volume change counts only while the channel sounds: Start at 0.5 then Volume 0.8 gives
    // 0.8, but Start, Stop, Volume 0.8 stays at -1.
    float volume = -1.f;
    for (const Entry& e : entries_) {
        if (e.channel != channel) continue;
        if (e.kind == Kind::Stop) volume = -1.f;
        else if (e.kind == Kind::Start || volume >= 0.f) volume = e.volume;
    }
    return volume;
}

// A channel started at volume 0 still counts as sounding.
bool RecordingAudioBackend::IsSounding(int channel) const { return CurrentVolume(channel) >= 0.f; }

}  // namespace engine
