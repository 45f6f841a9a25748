#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>
#include <unordered_map>

#include "engine/audio/audio_backend.h"
#include "engine/audio/sound_asset.h"
#include "engine/audio/sound_channel.h"
#include "engine/core/engine.h"

namespace engine {

namespace audio_detail {
struct ChannelTable;
struct Slot;
}  // namespace audio_detail

// The engine's audio: named sounds and music from a sound library, plays of shared sound
// assets on a fixed set of channels, separate sound and music volumes, and mute switches
// that silence without touching the volumes.
//
// Timing: playback follows real time (the time scale does not slow it). Each frame, before
// anything else runs, the manager advances its clock by the frame's real time, starts
// sounds whose start delay is over and ends those whose clips are done. A sound played with
// no delay starts within the play call. A playback lasts delay + clip length(s) unless its
// loop mode repeats it.
//
// Channel reuse: when every channel is busy, a new sound takes over the oldest playing sound
// (music is never taken over).
//   engine.Service<AudioManager>().PlaySound("Click");
class AudioManager final : public EngineService {
public:
    static constexpr int kDefaultChannelCount = 32;
    static constexpr int kMaxChannelCount = 256;

    explicit AudioManager(Engine& engine);
    ~AudioManager() override;
    AudioManager(const AudioManager&) = delete;
    AudioManager& operator=(const AudioManager&) = delete;

    // Null puts back the silent back end. Sounds already playing move to the new back end
    // (their current clip restarts there).
    void SetBackend(std::shared_ptr<AudioBackend> backend);
    AudioBackend& Backend() const { return *backend_; }

    // Between 1 and kMaxChannelCount; shrinking stops what plays on the removed channels.
    void SetChannelCount(int count);
    int ChannelCount() const;

    // Sound library. Registering a name again replaces its asset; a null asset removes it.
    void RegisterSound(std::string name, SoundAssetPtr asset);
    void RegisterMusic(std::string name, SoundAssetPtr asset);
    SoundAssetPtr FindSound(std::string_view name) const;
    SoundAssetPtr FindMusic(std::string_view name) const;
    // Every asset in the library, sounds and music, in no particular order.
    std::vector<SoundAssetPtr> LibraryAssets() const;

    // Plays a library sound. An unknown name plays nothing, gives an empty handle and logs a
    // warning (once per name).
    SoundChannel PlaySound(std::string_view name);
    // Plays the asset with its start delay, clips, loop mode and volume as they are now.
    // Null or clip-less assets play nothing and give an empty handle.
    SoundChannel PlaySound(const SoundAssetPtr& asset);
    // Stops every playback of the asset at once, sound or music, delayed ones included.
    void Stop(const SoundAssetPtr& asset);
    bool IsPlaying(const SoundAssetPtr& asset) const;
    // Stops every sound at once; music keeps playing.
    void StopAllSounds();
    // Playbacks that have not ended, music excluded.
    int PlayingSoundCount() const;

    // Music: one track at a time. Playing the track already playing keeps it going; another
    // track replaces it. Music assets are normally set to loop.
    void PlayMusic(std::string_view name);
    void PlayMusic(const SoundAssetPtr& asset);
    void StopMusic();
    bool IsMusicPlaying() const;
    SoundAssetPtr CurrentMusic() const;
    SoundChannel MusicChannel() const { return music_; }

    // Volumes are clamped to 0..1 (NaN gives 0) and apply at once to what plays.
    float soundVolume() const { return soundVolume_; }
    void SetSoundVolume(float volume);
    float musicVolume() const { return musicVolume_; }
    void SetMusicVolume(float volume);
    // Mutes silence sounds or music while leaving the volumes as they are; playbacks go on
    // (and keep their timing), so unmuting makes them heard again at the volume set.
    bool IsSoundMuted() const { return soundMuted_; }
    void SetSoundMuted(bool muted);
    bool IsMusicMuted() const { return musicMuted_; }
    void SetMusicMuted(bool muted);

    // Seconds of real time the manager has run.
    double Clock() const { return clock_; }

private:
    friend class SoundChannel;

    SoundChannel Start(const SoundAssetPtr& asset, bool music);
    int TakeSlot();
    void BeginClip(int index);
    void Advance();
    void EndSlot(int index);
    void StopPlayback(int index, std::uint32_t generation);
    float EffectiveVolume(const audio_detail::Slot& slot) const;
    void ApplyVolumes();
    void WarnOnce(const std::string& message);

    Engine& engine_;
    std::shared_ptr<audio_detail::ChannelTable> table_;
    std::shared_ptr<AudioBackend> backend_;
    std::unordered_map<std::string, SoundAssetPtr> sounds_;
    std::unordered_map<std::string, SoundAssetPtr> musicLibrary_;
    std::set<std::string> warned_;
    SoundChannel music_;
    double clock_ = 0.0;
    std::uint64_t nextSerial_ = 1;
    float soundVolume_ = 1.f;
    float musicVolume_ = 1.f;
    bool soundMuted_ = false;
    bool musicMuted_ = false;
    FrameHook hook_;
};

}  // namespace engine
