/*
 * Plays sounds and music over a limited set of channel slots, keeping the timing on its own clock
 * and telling the back end only when to start, stop or change volume. Starting takes a slot, gives
 * it a new generation and returns a handle. Handles look their slot up in a shared table, and a
 * generation that no longer matches reads as ended. Each frame moves the clock on, begins delayed
 * sounds, steps through clip sequences and releases finished slots. Stopping, stealing a channel
 * and shrinking the channel count all release slots through EndSlot.
 */
#include "engine/audio/audio_manager.h"

#include <cmath>
#include <utility>

#include "engine/audio/channel_table.h"
#include "engine/core/math.h"
#include "engine/platform/log.h"
#include "engine/platform/observations.h"

namespace engine {

namespace {

// Seconds from data: negative, NaN and infinite values read as 0 so no timeline goes wrong.
double Seconds(float value) { return std::isfinite(value) && value > 0.f ? static_cast<double>(value) : 0.0; }

// Registering a null asset erases its name, so a null result means the name is not registered.
template <class Map>
SoundAssetPtr Lookup(const Map& map, std::string_view name) {
    auto it = map.find(std::string(name));
    return it == map.end() ? nullptr : it->second;
}

}  // namespace

// ---- SoundChannel ------------------------------------------------------------------------

namespace {
// Turns a handle into its slot, or null when the table is gone, the channel was removed, or the
// slot is free or reused. A handle of generation 7 stops matching once another sound takes the
// channel and makes it 8.
const audio_detail::Slot* Resolve(const std::shared_ptr<audio_detail::ChannelTable>& table, int index,
                                  std::uint32_t generation) {
    if (!table || index < 0 || static_cast<std::size_t>(index) >= table->slots.size()) return nullptr;
    const audio_detail::Slot& slot = table->slots[static_cast<std::size_t>(index)];
    return slot.busy && slot.generation == generation ? &slot : nullptr;
}
}  // namespace

bool SoundChannel::HasEnded() const { return Resolve(table_.lock(), index_, generation_) == nullptr; }

bool SoundChannel::IsWaiting() const {
    const audio_detail::Slot* slot = Resolve(table_.lock(), index_, generation_);
    // True only during the start delay; an ended sound has no slot and is not waiting.
    return slot != nullptr && !slot->started;
}

// Goes through the manager so that the back end is told as well. The generation travels along, so
// an old handle cannot stop a newer sound on the same channel.
void SoundChannel::Stop() const {
    if (auto table = table_.lock(); table && table->owner) table->owner->StopPlayback(index_, generation_);
}

SoundAssetPtr SoundChannel::Asset() const {
    const audio_detail::Slot* slot = Resolve(table_.lock(), index_, generation_);
    return slot ? slot->asset : nullptr;
}

// ---- AudioManager ------------------------------------------------------------------------

AudioManager::AudioManager(Engine& engine)
    : engine_(engine), table_(std::make_shared<audio_detail::ChannelTable>()),
      backend_(std::make_shared<NullAudioBackend>()) {
    table_->owner = this;
    table_->slots.resize(kDefaultChannelCount);
    // Input is the first hook of the frame: sounds begin and end before game code runs.
    hook_ = engine_.AddFrameHook(FramePhase::Input, [this] {
        const float dt = engine_.time().unscaledDeltaTime;
        // A NaN, infinite or negative step adds nothing. One NaN would stay in the clock for good
        // and make every later time comparison false.
        clock_ += std::isfinite(dt) && dt > 0.f ? static_cast<double>(dt) : 0.0;
        Advance();
    });
}

// The hook goes first so no frame can advance slots during teardown. Busy slots end while the back
// end is still held, and the owner is cleared last so that a handle still holding the table does
// not call a dead manager.
AudioManager::~AudioManager() {
    hook_.Reset();
    for (std::size_t i = 0; i < table_->slots.size(); ++i)
        if (table_->slots[i].busy) EndSlot(static_cast<int>(i));
    table_->owner = nullptr;
}

// Moves playback to another back end, with null standing for silence. Clips already started begin
// again on the new one, since Start has no position argument, but their timeline is kept: a 5 s
// clip moved after 3 s still ends 2 s later. Waiting sounds need nothing, as they start on
// whichever back end is current when due.
void AudioManager::SetBackend(std::shared_ptr<AudioBackend> backend) {
    if (!backend) backend = std::make_shared<NullAudioBackend>();
    if (backend == backend_) return;
    std::shared_ptr<AudioBackend> old = std::exchange(backend_, std::move(backend));
    for (std::size_t i = 0; i < table_->slots.size(); ++i) {
        const audio_detail::Slot& slot = table_->slots[i];
        if (!slot.busy || !slot.started) continue;
        old->Stop(static_cast<int>(i));
        backend_->Start(static_cast<int>(i), slot.clips[slot.clip], slot.appliedVolume,
                        slot.mode == SoundLoopMode::Loop);
    }
}

void AudioManager::SetChannelCount(int count) {
    // At least one channel remains. Busy slots beyond the new count must end before the resize, or
    // the back end would go on playing channels that no longer have a slot.
    const auto n = static_cast<std::size_t>(Mathf::Clamp(count, 1, kMaxChannelCount));
    for (std::size_t i = n; i < table_->slots.size(); ++i)
        if (table_->slots[i].busy) EndSlot(static_cast<int>(i));
    table_->slots.resize(n);
}

int AudioManager::ChannelCount() const { return static_cast<int>(table_->slots.size()); }

// Replacing or erasing a name does not disturb a sound already playing, because its slot holds its
// own reference to the asset.
void AudioManager::RegisterSound(std::string name, SoundAssetPtr asset) {
    if (asset) sounds_[std::move(name)] = std::move(asset);
    else sounds_.erase(name);
}

void AudioManager::RegisterMusic(std::string name, SoundAssetPtr asset) {
    if (asset) musicLibrary_[std::move(name)] = std::move(asset);
    else musicLibrary_.erase(name);
}

SoundAssetPtr AudioManager::FindSound(std::string_view name) const { return Lookup(sounds_, name); }
SoundAssetPtr AudioManager::FindMusic(std::string_view name) const { return Lookup(musicLibrary_, name); }

// An asset registered under two names appears twice.
std::vector<SoundAssetPtr> AudioManager::LibraryAssets() const {
    std::vector<SoundAssetPtr> assets;
    assets.reserve(sounds_.size() + musicLibrary_.size());
    for (const auto& [name, asset] : sounds_) assets.push_back(asset);
    for (const auto& [name, asset] : musicLibrary_) assets.push_back(asset);
    return assets;
}

// An unknown name gives an empty handle, which reads as ended and ignores Stop, so callers need
// not test for it.
SoundChannel AudioManager::PlaySound(std::string_view name) {
    SoundAssetPtr asset = FindSound(name);
    if (!asset) {
        WarnOnce("AudioManager: no sound named " + QuoteForLog(name) + " in the sound library");
        return {};
    }
    return Start(asset, false);
}

SoundChannel AudioManager::PlaySound(const SoundAssetPtr& asset) { return Start(asset, false); }

// Ends each slot using this asset, music included. Assets are matched by pointer, so two separate
// objects with equal contents count as different.
void AudioManager::Stop(const SoundAssetPtr& asset) {
    if (!asset) return;
    for (std::size_t i = 0; i < table_->slots.size(); ++i)
        if (table_->slots[i].busy && table_->slots[i].asset == asset) EndSlot(static_cast<int>(i));
}

// Sounds still in their start delay count as playing, because their slot is already busy.
bool AudioManager::IsPlaying(const SoundAssetPtr& asset) const {
    if (!asset) return false;
    for (const audio_detail::Slot& slot : table_->slots)
        if (slot.busy && slot.asset == asset) return true;
    return false;
}

void AudioManager::StopAllSounds() {
    for (std::size_t i = 0; i < table_->slots.size(); ++i)
        if (table_->slots[i].busy && !table_->slots[i].music) EndSlot(static_cast<int>(i));
}

int AudioManager::PlayingSoundCount() const {
    int n = 0;
    for (const audio_detail::Slot& slot : table_->slots) n += slot.busy && !slot.music ? 1 : 0;
    return n;
}

void AudioManager::PlayMusic(std::string_view name) {
    SoundAssetPtr asset = FindMusic(name);
    if (!asset) {
        WarnOnce("AudioManager: no music named " + QuoteForLog(name) + " in the sound library");
        return;
    }
    PlayMusic(asset);
}

void AudioManager::PlayMusic(const SoundAssetPtr& asset) {
    // Asking for the current track leaves it running instead of restarting it. Once a track has
    // ended there is no current asset, so the same request starts it again.
    if (asset && asset == CurrentMusic()) return;
    // Stopping first frees the old track's channel for the new one, which matters when there is
    // only one channel. With a null asset, this is all the call does.
    StopMusic();
    music_ = Start(asset, true);
}

void AudioManager::StopMusic() {
    music_.Stop();
    music_ = {};
}

bool AudioManager::IsMusicPlaying() const { return music_.IsPlaying(); }

SoundAssetPtr AudioManager::CurrentMusic() const { return music_.Asset(); }

namespace {

// A change of what the player hears from sounds or music: "volume" {channel, volume, muted}.
void ObserveVolume(std::string_view channel, float volume, bool muted) {
    // The test comes first so that the field list is not built when observations are off.
    if (Observations::Enabled()) Observations::Emit("volume", {{"channel", channel}, {"volume", volume}, {"muted", muted}});
}

}  // namespace

void AudioManager::SetSoundVolume(float volume) {
    const float before = soundVolume_;
    // The level is kept and reported even while muted, and is heard after unmuting. Only a change
    // after clamping is reported, so going from 1 to 1.5 emits nothing.
    soundVolume_ = Mathf::Clamp01(volume);
    ApplyVolumes();
    if (soundVolume_ != before) ObserveVolume("sound", soundVolume_, soundMuted_);
}

void AudioManager::SetMusicVolume(float volume) {
    const float before = musicVolume_;
    musicVolume_ = Mathf::Clamp01(volume);
    ApplyVolumes();
    if (musicVolume_ != before) ObserveVolume("music", musicVolume_, musicMuted_);
}

void AudioManager::SetSoundMuted(bool muted) {
    // Muting leaves the stored volume alone, so unmuting brings back the same level.
    const bool before = std::exchange(soundMuted_, muted);
    ApplyVolumes();
    if (muted != before) ObserveVolume("sound", soundVolume_, soundMuted_);
}

void AudioManager::SetMusicMuted(bool muted) {
    const bool before = std::exchange(musicMuted_, muted);
    ApplyVolumes();
    if (muted != before) ObserveVolume("music", musicVolume_, musicMuted_);
}

// ---- playback ----------------------------------------------------------------------------

SoundChannel AudioManager::Start(const SoundAssetPtr& asset, bool music) {
    if (!asset) return {};
    if (asset->clips.empty()) {
        WarnOnce("AudioManager: sound " + QuoteForLog(asset->name) + " has no clips");
        return {};
    }
    // Comes after the checks above because it may end a playing sound, and a request that is
    // refused for having no clips should not cost another sound its channel.
    const int index = TakeSlot();
    if (index < 0) {
        WarnOnce("AudioManager: every channel is held by music; sound " + QuoteForLog(asset->name) + " dropped");
        return {};
    }
    audio_detail::Slot& slot = table_->slots[static_cast<std::size_t>(index)];
    // A new generation cuts off handles to the slot's earlier sounds. When the counter wraps from
    // 0xFFFFFFFF to 0, the next line moves it on to 1.
    ++slot.generation;
    if (slot.generation == 0) ++slot.generation;  // 0 is the empty handle's
    slot.busy = true;
    slot.started = false;
    slot.music = music;
    slot.asset = asset;
    slot.clips = asset->clips;
    slot.mode = asset->loopMode;
    // With the clock at 10 and a delay of 0.5 the sound is due at 10.5; until then it holds the
    // channel but the back end hears nothing of it.
    slot.startAt = clock_ + Seconds(asset->startDelay);
    slot.clipStart = slot.startAt;
    slot.clip = 0;
    slot.assetVolume = Mathf::Clamp01(asset->volume);
    slot.serial = nextSerial_++;
    const std::uint32_t generation = slot.generation;
    // A sound without delay starts within this call, not at the next frame.
    if (slot.startAt <= clock_) BeginClip(index);
    return SoundChannel(table_, index, generation);
}

// Returns a free channel if there is one, else ends the longest-running non-music sound, found by
// its lowest serial, and returns its channel. Music is never taken, so the result is -1 when music
// holds every channel.
int AudioManager::TakeSlot() {
    int oldest = -1;
    for (std::size_t i = 0; i < table_->slots.size(); ++i) {
        const audio_detail::Slot& slot = table_->slots[i];
        if (!slot.busy) return static_cast<int>(i);
        if (!slot.music && (oldest < 0 || slot.serial < table_->slots[static_cast<std::size_t>(oldest)].serial))
            oldest = static_cast<int>(i);
    }
    if (oldest >= 0) EndSlot(oldest);
    return oldest;
}

// Serves both the first clip and later steps of a sequence. The volume sent is remembered so that
// ApplyVolumes can tell whether the back end needs an update.
void AudioManager::BeginClip(int index) {
    audio_detail::Slot& slot = table_->slots[static_cast<std::size_t>(index)];
    slot.started = true;
    slot.appliedVolume = EffectiveVolume(slot);
    backend_->Start(index, slot.clips[slot.clip], slot.appliedVolume, slot.mode == SoundLoopMode::Loop);
}

// Brings each busy slot up to the current clock. Clip starts are counted from the planned start
// time, not from the frame that noticed it, so late frames do not make a sequence drift.
void AudioManager::Advance() {
    for (std::size_t i = 0; i < table_->slots.size(); ++i) {
        audio_detail::Slot& slot = table_->slots[i];
        const int index = static_cast<int>(i);
        if (!slot.busy) continue;
        if (!slot.started) {
            // A sound that is due begins and then falls through to the length checks, so a very
            // short one can end within the same pass.
            if (clock_ < slot.startAt) continue;
            BeginClip(index);
        }
        if (slot.mode == SoundLoopMode::Loop) continue;  // the back end repeats it until stopped

        // Once uses only the first clip, however many the asset has; the other modes reaching this
        // point walk the whole list.
        const std::size_t count = slot.mode == SoundLoopMode::Once ? 1 : slot.clips.size();
        const bool repeat = slot.mode == SoundLoopMode::LoopSequence;
        double cycle = 0.0;
        for (std::size_t c = 0; c < count; ++c) cycle += Seconds(slot.clips[c].length);
        // A whole round returns to the same clip, so only the start time moves. For clips of 2 s
        // and 3 s with clip 0 begun at 10 and the clock at 23, floor(13 / 5) = 2 rounds move the
        // start to 20; the loop below then steps to clip 1, begun at 22.
        if (repeat && cycle > 0.0 && clock_ - slot.clipStart > cycle)  // skip whole rounds at once
            slot.clipStart += std::floor((clock_ - slot.clipStart) / cycle) * cycle;

        // Remembered so that the back end is called once after the loop, for the clip finally
        // reached; clips passed over entirely in a long frame are not started.
        const std::size_t before = slot.clip;
        bool ended = false;
        // Each pass moves one clip on; 2 * count + 2 passes cover a full round plus rounding.
        for (std::size_t pass = 0; pass < 2 * count + 2; ++pass) {
            const double length = Seconds(slot.clips[slot.clip].length);
            if (clock_ < slot.clipStart + length) break;
            // The last clip is over. A repeating sequence whose lengths add up to 0 also ends
            // here, since it could never use up any time.
            if (slot.clip + 1 >= count && (!repeat || cycle <= 0.0)) {
                ended = true;
                break;
            }
            slot.clipStart += length;
            slot.clip = (slot.clip + 1) % count;
        }
        if (ended) EndSlot(index);
        else if (slot.clip != before) BeginClip(index);
    }
}

// Releases a channel. The slot is emptied before the back end is called, so the started flag is
// saved first; a sound still waiting was never sent there and needs no Stop. The generation stays
// as it is, since clearing busy already makes handles read as ended.
void AudioManager::EndSlot(int index) {
    audio_detail::Slot& slot = table_->slots[static_cast<std::size_t>(index)];
    if (!slot.busy) return;
    const bool wasStarted = slot.started;
    slot.busy = false;
    slot.started = false;
    slot.asset.reset();
    slot.clips.clear();
    if (wasStarted) backend_->Stop(index);
}

void AudioManager::StopPlayback(int index, std::uint32_t generation) {
    // A handle can outlive a cut in the channel count, so its index may lie past the table.
    if (index < 0 || static_cast<std::size_t>(index) >= table_->slots.size()) return;
    const audio_detail::Slot& slot = table_->slots[static_cast<std::size_t>(index)];
    if (slot.busy && slot.generation == generation) EndSlot(index);
}

// An asset at 0.5 under a master volume of 0.6 plays at 0.3, or at 0 when its group is muted.
float AudioManager::EffectiveVolume(const audio_detail::Slot& slot) const {
    const bool muted = slot.music ? musicMuted_ : soundMuted_;
    const float master = slot.music ? musicVolume_ : soundVolume_;
    return muted ? 0.f : slot.assetVolume * master;
}

void AudioManager::ApplyVolumes() {
    for (std::size_t i = 0; i < table_->slots.size(); ++i) {
        audio_detail::Slot& slot = table_->slots[i];
        // Waiting sounds are skipped because BeginClip works out their volume when they start.
        if (!slot.busy || !slot.started) continue;
        const float volume = EffectiveVolume(slot);
        if (volume == slot.appliedVolume) continue;
        slot.appliedVolume = volume;
        backend_->SetVolume(static_cast<int>(i), volume);
    }
}

void AudioManager::WarnOnce(const std::string& message) {
    // insert reports true only for text not seen before. The name is part of the text, so each
    // missing sound is warned about once, even if it is requested every frame.
    if (warned_.insert(message).second) Log::Warning(message);
}

}  // namespace engine
