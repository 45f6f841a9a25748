// The mixer back end, played into SDL's dummy audio device.
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/asset_database.h"
#include "engine/assets/assets_root.h"
#include "engine/audio/audio_manager.h"
#include "engine/assets/sound_library.h"
#include "engine/platform/log.h"
#include "engine/presenter/sdl_audio_backend.h"
#include "tests/engine/presenter/presenter_test_support.h"

using namespace engine;
using namespace engine::presenter_test;

namespace {

// A short mono 16-bit tone.
void WriteWav(const std::filesystem::path& file, float seconds) {
    // Writes the 44-byte header and the samples by hand. For 0.5 s, n is 11025 and the data takes
    // 22050 bytes. Integers are copied in the machine's own byte order, which matches the format
    // only on little-endian hosts.
    const int rate = 22050;
    const int n = static_cast<int>(seconds * rate);
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out the first 8 bytes of the file, so it is the rest of the header, 44
    // - 8 = 36, plus two bytes per sample.
    u32(36 + 2 * static_cast<std::uint32_t>(n));
    out.write("WAVEfmt ", 8);
    // The format chunk is 16 bytes long: PCM, one channel, the sample rate, bytes per second,
    // bytes per frame and bits per sample. The two bytes per frame follow from one 16-bit channel,
    // so these fields must change together.
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(2 * static_cast<std::uint32_t>(n));
    // The peak of 8000 fits well inside 16 bits, and 0.1 radians per sample gives about 351 Hz.
    // The cast goes through the signed type first because converting a negative double straight to
    // unsigned is undefined.
    for (int i = 0; i < n; ++i) u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(8000 * std::sin(i * 0.1))));
}

// The length is whatever the caller states; it is not measured from the file.
AudioClip Clip(const std::filesystem::path& file, float length) { return {file.stem().string(), file.string(), length}; }

}  // namespace

TEST(MixerBackend, PlaysLoopsAndStopsChannels) {
    TempFolder folder;
    WriteWav(folder / "tone.wav", 0.5f);
    auto backend = SdlMixerAudioBackend::Open();
    ASSERT_NE(backend, nullptr) << "the dummy driver gives a device";

    backend->Start(3, Clip(folder / "tone.wav", 0.5f), 0.8f, false);
    EXPECT_TRUE(backend->IsChannelPlaying(3));
    EXPECT_FALSE(backend->IsChannelPlaying(4));
    backend->SetVolume(3, 0.f);
    EXPECT_TRUE(backend->IsChannelPlaying(3)) << "silent is not stopped";
    backend->Stop(3);
    EXPECT_FALSE(backend->IsChannelPlaying(3));
    backend->Stop(3);  // the manager may stop a channel that is already quiet

    backend->Start(40, Clip(folder / "tone.wav", 0.5f), 1.f, true);
    EXPECT_TRUE(backend->IsChannelPlaying(40)) << "channels past the first 32 are made on demand";
    // Both Start calls name the same file, so the second channel must reuse the loaded data.
    EXPECT_EQ(backend->LoadedClipCount(), 1) << "the clip is loaded once";
}

TEST(MixerBackend, BadRequestsPlayNothing) {
    ScopedLogCapture log;
    auto backend = SdlMixerAudioBackend::Open();
    ASSERT_NE(backend, nullptr);
    const AudioClip missing{"missing", "/nonexistent/missing.wav", 1.f};
    // The same missing file is tried on two channels, so the single error below shows that the
    // failure is remembered per clip, not per channel.
    backend->Start(0, missing, 1.f, false);
    backend->Start(1, missing, 1.f, false);
    EXPECT_FALSE(backend->IsChannelPlaying(0));
    EXPECT_EQ(log.Sink().Count(LogLevel::Error), 1u) << "a missing file is reported once";

    backend->Start(2, AudioClip{"made in code", "", 1.f}, 1.f, false);
    EXPECT_FALSE(backend->IsChannelPlaying(2));
    // These are the values just below and just above the valid range, and one so large that making
    // channels on demand up to it would exhaust memory.
    for (int channel : {-1, AudioManager::kMaxChannelCount, 1 << 30}) {
        backend->Start(channel, missing, 1.f, false);
        backend->SetVolume(channel, 1.f);
        backend->Stop(channel);
        EXPECT_FALSE(backend->IsChannelPlaying(channel));
    }
    // Nothing is asserted here; the call only has to return when given NaN on a channel that plays
    // nothing.
    backend->SetVolume(0, std::nanf(""));
}

TEST(MixerBackend, WithoutAnAudioDeviceSoundsAreSilent) {
    // The variable is read when the audio device is opened, so it must be set before Open. It goes
    // back to "dummy" before the last check, which needs a working device, as do other tests in
    // the process.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_EQ(SdlMixerAudioBackend::Open(), nullptr);
    const std::shared_ptr<AudioBackend> fallback = CreateDesktopAudioBackend();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Open signals failure with null, but the desktop factory always gives a usable object here: a
    // silent backend without a device, the mixer with one.
    EXPECT_NE(dynamic_cast<NullAudioBackend*>(fallback.get()), nullptr);
    EXPECT_NE(dynamic_cast<SdlMixerAudioBackend*>(CreateDesktopAudioBackend().get()), nullptr);
}

TEST(MixerBackend, TheGamesNamedSoundsPlayThroughThePresenter) {
    Offscreen s(/*audio=*/true);
    AudioManager& audio = s.e.Service<AudioManager>();
    auto* mixer = dynamic_cast<SdlMixerAudioBackend*>(&audio.Backend());
    ASSERT_NE(mixer, nullptr) << "the presenter gave the manager the mixer";
    AssetDatabase assets(DefaultAssetsRoot());
    auto loaded = LoadSoundLibrary(audio, assets);
    ASSERT_TRUE(loaded) << loaded.Error();
    EXPECT_EQ(loaded.Value(), 6u);

    const SoundChannel click = audio.PlaySound("Click");
    ASSERT_TRUE(click.IsPlaying());
    // The manager's channel index is also the mixer's channel number, so both sides can be asked
    // about the same sound.
    EXPECT_TRUE(mixer->IsChannelPlaying(click.Index()));
    audio.PlayMusic("BGM");
    const SoundChannel music = audio.MusicChannel();
    ASSERT_TRUE(music.IsPlaying());
    EXPECT_TRUE(mixer->IsChannelPlaying(music.Index()));
    // The music loops: long after its clip's length it still plays.
    for (int i = 0; i < 8; ++i) s.e.Step(1.f);
    // The eight steps add 8 s of engine time, more than the 6 s that the asset tests allow a clip,
    // so this fails if the manager ends music by clip length.
    EXPECT_TRUE(mixer->IsChannelPlaying(music.Index()));
    audio.StopMusic();
    // The handle was taken before the stop, so its index still names the channel that must now be
    // quiet.
    EXPECT_FALSE(mixer->IsChannelPlaying(music.Index()));
}
