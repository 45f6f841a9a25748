/*
 * Checks how asset volume, the sound and music volumes and the two mutes combine into the level a
 * channel is heard at. The tests change settings on the audio manager and then read what reached
 * the recording back end, so both the stored setting and its effect on a playing channel are
 * covered. A mute forces the heard level to zero but leaves the stored volume alone, which is what
 * lets unmuting restore it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/audio/audio_test_support.h"
#include "tests/engine/platform/observation_capture.h"

using namespace engine;
using namespace engine::test;

TEST_F(AudioTest, VolumesAreClamped) {
    struct Case {
        float set, expected;
    };
    // NaN has to end at 0. Comparisons with NaN are false, so a clamp built only from less-than
    // and greater-than tests could pass it through. Infinity is simply above the range and becomes
    // 1.
    for (const Case& c : {Case{0.5f, 0.5f}, Case{1.5f, 1.f}, Case{-1.f, 0.f}, Case{NAN, 0.f}, Case{INFINITY, 1.f}}) {
        audio.SetSoundVolume(c.set);
        audio.SetMusicVolume(c.set);
        EXPECT_EQ(audio.soundVolume(), c.expected) << c.set;
        EXPECT_EQ(audio.musicVolume(), c.expected) << c.set;
    }
}

TEST_F(AudioTest, MuteSilencesWithoutTouchingTheVolume) {
    const SoundAssetPtr loop = MakeSound("engine", {1.f}, SoundLoopMode::Loop);
    loop->volume = 0.5f;
    const SoundChannel ch = audio.PlaySound(loop);
    audio.RegisterMusic("BGM", MakeSound("bgm", {30.f}, SoundLoopMode::Loop));
    audio.PlayMusic("BGM");
    const int sound = ch.Index(), music = audio.MusicChannel().Index();
    EXPECT_FLOAT_EQ(record->CurrentVolume(sound), 0.5f);

    audio.SetSoundVolume(0.5f);
    EXPECT_FLOAT_EQ(record->CurrentVolume(sound), 0.25f);  // asset volume times sound volume

    audio.SetSoundMuted(true);
    EXPECT_TRUE(audio.IsSoundMuted());
    EXPECT_FLOAT_EQ(audio.soundVolume(), 0.5f);
    EXPECT_FLOAT_EQ(record->CurrentVolume(sound), 0.f);
    EXPECT_FLOAT_EQ(record->CurrentVolume(music), 1.f);  // music is not touched by the sound mute
    EXPECT_TRUE(ch.IsPlaying());                        // muted sounds go on

    audio.SetSoundVolume(1.f);  // a volume change while muted stays silent
    EXPECT_FLOAT_EQ(record->CurrentVolume(sound), 0.f);
    audio.SetSoundMuted(false);
    // Unmuting applies the volume set during the mute: 0.5 for the asset times 1.0 gives 0.5, not
    // the 0.25 heard before muting.
    EXPECT_FLOAT_EQ(record->CurrentVolume(sound), 0.5f);
}

TEST_F(AudioTest, MusicVolumeAndMusicMuteAreIndependent) {
    audio.RegisterMusic("BGM", MakeSound("bgm", {30.f}, SoundLoopMode::Loop));
    audio.PlayMusic("BGM");
    const int music = audio.MusicChannel().Index();
    struct Step {
        const char* what;
        float volume;  // < 0: leave
        int mute;      // -1 leave, 0 off, 1 on
        float heard;
    };
    // The ride silences the music by volume, the settings by mute; each undoes only its own.
    const Step steps[] = {
        {"ride starts", 0.f, -1, 0.f},  {"settings mute", -1.f, 1, 0.f},   {"ride ends", 1.f, -1, 0.f},
        {"settings unmute", -1.f, 0, 1.f}, {"mute again", -1.f, 1, 0.f}, {"unmute", -1.f, 0, 1.f},
    };
    // The steps build on each other. When the ride ends the volume is back at 1, but the mute from
    // the step before still holds the music at 0 until the settings unmute it.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.volume >= 0.f) audio.SetMusicVolume(s.volume);
        if (s.mute >= 0) audio.SetMusicMuted(s.mute == 1);
        EXPECT_FLOAT_EQ(record->CurrentVolume(music), s.heard);
    }
    EXPECT_FLOAT_EQ(audio.musicVolume(), 1.f);
}

TEST_F(AudioTest, SoundsStartedWhileMutedBecomeAudibleOnUnmute) {
    audio.SetSoundMuted(true);
    const SoundChannel ch = audio.PlaySound(MakeSound("s", {10.f}, SoundLoopMode::Loop));
    // The sound is started at volume 0 rather than skipped. The size must be asserted because the
    // next line indexes the first entry.
    ASSERT_EQ(record->Starts().size(), 1u);
    EXPECT_EQ(record->Starts()[0].volume, 0.f);
    Frames(3);
    audio.SetSoundMuted(false);
    EXPECT_FLOAT_EQ(record->CurrentVolume(ch.Index()), 1.f);
    // Unmuting reaches the running channel as a volume entry, not as a second start, and it is
    // stamped with frame 3 because three frames have run.
    const auto& last = record->Entries().back();
    EXPECT_EQ(last.kind, RecordingAudioBackend::Kind::Volume);
    EXPECT_EQ(last.frame, 3);
}

TEST_F(AudioTest, VolumeAndMuteChangesAreObservedOnlyWhenTheyChange) {
    ObservationCapture seen;
    audio.SetMusicVolume(0.5f);
    audio.SetMusicVolume(0.5f);  // no change
    audio.SetSoundVolume(2.f);   // clamped to 1, the volume it had
    audio.SetSoundMuted(true);
    audio.SetSoundMuted(true);
    audio.SetMusicMuted(true);
    // Six calls leave three records. Each record holds the channel's volume and mute together, so
    // a muted channel still reports its stored volume.
    EXPECT_EQ(seen.Of("volume"), (std::vector<std::string>{
                                     R"({"channel":"music","volume":0.5,"muted":false})",
                                     R"({"channel":"sound","volume":1.0,"muted":true})",
                                     R"({"channel":"music","volume":0.5,"muted":true})",
                                 }));
}
