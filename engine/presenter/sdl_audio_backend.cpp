/*
 * Plays audio clips through SDL_mixer, falling back to a silent back end when no device opens.
 * Decoded chunks sit in one map by file path, shared by the channels, beside a table of the chunk
 * each channel was last given. Starting a clip halts the channel, finds or loads the chunk, plays
 * it, notes it in the table and then trims the map to its byte limit. The table and the mixer's
 * playing state together keep trimming from freeing a chunk that is still heard.
 */
#include "engine/presenter/sdl_audio_backend.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/audio_manager.h"
#include "engine/platform/log.h"

namespace engine {

// Exists only while the audio device is open: Open creates it after both SDL and the mixer have
// started, and its destructor undoes both.
struct SdlMixerAudioBackend::Impl {
    struct Loaded {
        Mix_Chunk* chunk = nullptr;
        std::uint64_t lastUsed = 0;
    };
    std::map<std::string, Loaded> chunks;  // by file path
    // Paths that could not be loaded. Nothing removes them, so a bad file is tried and logged once
    // per back end.
    std::set<std::string> failed;
    std::vector<const Mix_Chunk*> onChannel;  // what each channel was last given
    std::size_t loadedBytes = 0;
    // A use counter, not a time: it goes up with each load or reuse, so no two chunks share a
    // lastUsed value.
    std::uint64_t clock = 0;

    // The order matters: channels stop before their chunks are freed, chunks are freed while the
    // mixer is still open, and the audio subsystem goes last.
    ~Impl() {
        Mix_HaltChannel(-1);
        for (auto& [path, loaded] : chunks) Mix_FreeChunk(loaded.chunk);
        chunks.clear();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool ValidChannel(int channel) const {
        return channel >= 0 && channel < AudioManager::kMaxChannelCount;
    }

    // Grows the mixer's channels and the table together, and never shrinks them. Channel 5 on an
    // empty table asks for six channels; if the mixer grants fewer, the answer is false and the
    // table stays as it was.
    bool EnsureChannel(int channel) {
        if (!ValidChannel(channel)) return false;
        if (channel >= static_cast<int>(onChannel.size())) {
            const int count = Mix_AllocateChannels(channel + 1);
            if (count <= channel) return false;
            onChannel.resize(static_cast<std::size_t>(count), nullptr);
        }
        return true;
    }

    // A table entry stays behind when a clip ends by itself, so the mixer is also asked whether
    // the channel still plays.
    bool IsInUse(const Mix_Chunk* chunk) const {
        for (std::size_t c = 0; c < onChannel.size(); ++c)
            if (onChannel[c] == chunk && Mix_Playing(static_cast<int>(c))) return true;
        return false;
    }

    // Frees the least recently used chunk that is not playing until the total fits. When all
    // remaining chunks are playing it gives up, so the total can stay above the limit until a
    // later call.
    void Trim() {
        while (loadedBytes > kMaxLoadedBytes) {
            auto oldest = chunks.end();
            for (auto it = chunks.begin(); it != chunks.end(); ++it)
                if (!IsInUse(it->second.chunk) && (oldest == chunks.end() || it->second.lastUsed < oldest->second.lastUsed))
                    oldest = it;
            if (oldest == chunks.end()) return;
            // Leftover entries are cleared, or a later chunk at the same address would look as if
            // those channels had been given it.
            for (const Mix_Chunk*& c : onChannel)
                if (c == oldest->second.chunk) c = nullptr;
            // The length is read before the chunk is freed, and the minimum keeps the unsigned
            // total from wrapping below zero.
            loadedBytes -= std::min<std::size_t>(loadedBytes, oldest->second.chunk->alen);
            Mix_FreeChunk(oldest->second.chunk);
            chunks.erase(oldest);
        }
    }

    // The returned chunk belongs to the map: callers must not free it, and it lasts until Trim or
    // the destructor lets it go.
    Mix_Chunk* Load(const std::string& path) {
        if (auto it = chunks.find(path); it != chunks.end()) {
            it->second.lastUsed = ++clock;
            return it->second.chunk;
        }
        if (failed.count(path)) return nullptr;
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        if (!chunk) {
            Log::Error("audio: clip {0} cannot be played: {1}", QuoteForLog(path), Mix_GetError());
            failed.insert(path);
            return nullptr;
        }
        chunks[path] = {chunk, ++clock};
        loadedBytes += chunk->alen;
        return chunk;
    }
};

namespace {

int MixerVolume(float volume) {
    // Written as a negated comparison so that NaN gives silence too. Between the ends the value is
    // scaled and rounded: 0.5 gives 64 of 128.
    if (!(volume > 0.f)) return 0;
    if (volume >= 1.f) return MIX_MAX_VOLUME;
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<SdlMixerAudioBackend> SdlMixerAudioBackend::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info("audio: no audio device ({0}); sounds are silent", SDL_GetError());
        return nullptr;
    }
    // The mixer keeps every clip decoded in its own format. The game's sounds are 22050 Hz
    // mono 16-bit (scripts/make_sounds.py): mixed in that format they take no more memory
    // than their files, where 44100 Hz stereo would take four times as much. SDL converts
    // the mix to what the device plays. 512 frames: the same 23 ms a buffer as before.
    if (Mix_OpenAudio(kMixRate, MIX_DEFAULT_FORMAT, kMixChannels, 512) != 0) {
        Log::Info("audio: the mixer cannot open the audio device ({0}); sounds are silent", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    // The result is not needed: Start and SetVolume ensure their channel again.
    impl->EnsureChannel(AudioManager::kDefaultChannelCount - 1);
    return std::unique_ptr<SdlMixerAudioBackend>(new SdlMixerAudioBackend(std::move(impl)));
}

SdlMixerAudioBackend::SdlMixerAudioBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SdlMixerAudioBackend::~SdlMixerAudioBackend() = default;

void SdlMixerAudioBackend::Start(int channel, const AudioClip& clip, float volume, bool loop) {
    if (!impl_->EnsureChannel(channel)) return;
    // Halted before anything can fail, so the earlier sound ends even if the new clip has no file
    // or does not load.
    Mix_HaltChannel(channel);
    impl_->onChannel[static_cast<std::size_t>(channel)] = nullptr;
    // Clips made in code have no file: the manager times them, nothing is heard.
    if (clip.path.empty()) return;
    Mix_Chunk* chunk = impl_->Load(clip.path);
    if (!chunk) return;
    // Set before playing, so that the clip does not begin at the channel's previous volume.
    Mix_Volume(channel, MixerVolume(volume));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        Log::Warning("audio: clip {0} did not start: {1}", QuoteForLog(clip.name), Mix_GetError());
        return;
    }
    // Noted before trimming, so that the chunk just started counts as in use and is not freed at
    // once.
    impl_->onChannel[static_cast<std::size_t>(channel)] = chunk;
    impl_->Trim();
}

void SdlMixerAudioBackend::Stop(int channel) {
    // A channel beyond the table has never been given a sound, so there is nothing to halt and no
    // reason to allocate it.
    if (!impl_->ValidChannel(channel) || channel >= static_cast<int>(impl_->onChannel.size())) return;
    Mix_HaltChannel(channel);
    impl_->onChannel[static_cast<std::size_t>(channel)] = nullptr;
}

void SdlMixerAudioBackend::SetVolume(int channel, float volume) {
    if (!impl_->EnsureChannel(channel)) return;
    Mix_Volume(channel, MixerVolume(volume));
}

bool SdlMixerAudioBackend::IsChannelPlaying(int channel) const {
    if (!impl_->ValidChannel(channel) || channel >= static_cast<int>(impl_->onChannel.size())) return false;
    return Mix_Playing(channel) != 0;
}

int SdlMixerAudioBackend::LoadedClipCount() const { return static_cast<int>(impl_->chunks.size()); }

std::shared_ptr<AudioBackend> CreateDesktopAudioBackend() {
    if (auto mixer = SdlMixerAudioBackend::Open()) return std::shared_ptr<AudioBackend>(std::move(mixer));
    return std::make_shared<NullAudioBackend>();
}

}  // namespace engine
