/*
 * Checks how AudioManager schedules playback: start delays, loop modes, reuse of channels, music
 * and a change of back end. Tests mostly advance the engine in frames of 0.125 s, then ask the
 * SoundChannel handles for their state and the recording back end for the clips that started and
 * stopped, with channel and frame. Most lengths are multiples of a frame, so starts and ends fall
 * exactly on frame borders. A recorded clip is called by its sound's name and its place in the
 * list, such as idle_0.
 */
#include <gtest/gtest.h>

#include "engine/platform/log.h"
#include "tests/engine/audio/audio_test_support.h"

using namespace engine;
using namespace engine::test;

namespace {
using Kind = RecordingAudioBackend::Kind;
}

TEST_F(AudioTest, StartDelayWrittenByOneUserIsUsedByTheNextPlayOfAnother) {
    const SoundAssetPtr up = MakeSound("up", {0.5f});
    const SoundAssetPtr high = MakeSound("high", {1.f});
    audio.RegisterSound("High", high);

    // First user: writes the delay into the shared asset and plays nothing.
    high->startDelay = up->FirstClipLength();
    // Second user reaches the same asset through the library.
    const SoundChannel channel = audio.PlaySound("High");
    // A delayed sound counts as playing while it waits, although the back end has not been told of
    // it yet.
    ASSERT_TRUE(channel.IsPlaying());
    EXPECT_TRUE(channel.IsWaiting());
    EXPECT_TRUE(record->Starts().empty());

    Frames(3);  // 0.375 s
    EXPECT_TRUE(record->Starts().empty());
    Frames(1);  // 0.5 s: the delay is over
    ASSERT_EQ(record->Starts().size(), 1u);
    EXPECT_EQ(record->Starts()[0].frame, 4);
    EXPECT_FALSE(channel.IsWaiting());
    EXPECT_EQ(high->startDelay, 0.5f);  // the asset keeps what was written

    Frames(7);  // 1.375 s: delay + clip not yet over
    EXPECT_TRUE(channel.IsPlaying());
    Frames(1);  // 1.5 s
    EXPECT_TRUE(channel.HasEnded());
    ASSERT_EQ(record->Stops().size(), 1u);
    // The delay of 0.5 s and the clip of 1 s make 1.5 s, which is 12 frames.
    EXPECT_EQ(record->Stops()[0].frame, 12);
}

TEST_F(AudioTest, DelayIsReadAtEachPlay) {
    const SoundAssetPtr sound = MakeSound("s", {1.f}, SoundLoopMode::Once, 0.25f);
    const SoundChannel first = audio.PlaySound(sound);
    // The first play has already taken its 0.25 s, so the change reaches only the plays that come
    // after it.
    sound->startDelay = 0.f;
    const SoundChannel second = audio.PlaySound(sound);
    EXPECT_TRUE(first.IsWaiting());
    EXPECT_FALSE(second.IsWaiting());  // started within the play call
    ASSERT_EQ(record->Starts().size(), 1u);
    EXPECT_EQ(record->Starts()[0].channel, second.Index());
}

TEST_F(AudioTest, StopOfAnAssetStopsAllItsChannelsAtOnce) {
    const SoundAssetPtr idle = MakeSound("idle", {2.f}, SoundLoopMode::Loop);
    const SoundAssetPtr other = MakeSound("other", {2.f});
    const SoundChannel a = audio.PlaySound(idle);
    const SoundChannel b = audio.PlaySound(idle);
    const SoundChannel keep = audio.PlaySound(other);
    // Set after a and b have started, so only the third play waits. Its 1 s is 8 frames, and the
    // stop below comes after 2.
    idle->startDelay = 1.f;
    const SoundChannel delayed = audio.PlaySound(idle);
    Frames(2);

    audio.Stop(idle);
    for (const SoundChannel& c : {a, b, delayed}) EXPECT_TRUE(c.HasEnded());
    EXPECT_TRUE(keep.IsPlaying());
    EXPECT_FALSE(audio.IsPlaying(idle));
    const auto stops = record->Stops();
    ASSERT_EQ(stops.size(), 2u);  // the delayed one never reached the back end
    EXPECT_EQ(stops[0].channel, a.Index());
    EXPECT_EQ(stops[1].channel, b.Index());
    EXPECT_EQ(stops[0].frame, 2);
    EXPECT_EQ(stops[1].frame, 2);

    // 16 frames are 2 s, well past the 1 s delay, so a play that was still pending would show up
    // in the record.
    Frames(16);
    EXPECT_EQ(record->Starts("idle_0").size(), 2u);  // the cancelled delayed play never starts
}

TEST_F(AudioTest, HandleToAnEndedPlaybackNeverReportsTheNextUserOfItsSlot) {
    const SoundAssetPtr shortSound = MakeSound("short", {0.25f});
    const SoundAssetPtr longSound = MakeSound("long", {5.f});
    const SoundChannel old = audio.PlaySound(shortSound);
    // Two frames are 0.25 s, exactly the clip's length, and that already counts as ended.
    Frames(2);
    ASSERT_TRUE(old.HasEnded());

    const SoundChannel fresh = audio.PlaySound(longSound);
    ASSERT_EQ(fresh.Index(), old.Index());  // the slot is reused
    // The index is the same for both playbacks, so the generation is what tells the old handle
    // from the new one.
    EXPECT_NE(fresh.Generation(), old.Generation());
    EXPECT_TRUE(old.HasEnded());
    EXPECT_FALSE(old.IsPlaying());
    EXPECT_EQ(old.Asset(), nullptr);
    EXPECT_FALSE(old == fresh);

    old.Stop();  // must not reach the newer playback
    EXPECT_TRUE(fresh.IsPlaying());
    EXPECT_EQ(fresh.Asset(), longSound);
    fresh.Stop();
    EXPECT_TRUE(fresh.HasEnded());
}

TEST_F(AudioTest, EmptyAndOrphanedHandlesReadAsEnded) {
    EXPECT_TRUE(SoundChannel().HasEnded());
    EXPECT_EQ(SoundChannel().Index(), -1);
    SoundChannel survivor;
    {
        // The engine and its manager are destroyed at the end of this block while the handle lives
        // on. The sound loops, so it cannot have ended by itself.
        Engine other;
        survivor = other.Service<AudioManager>().PlaySound(MakeSound("x", {10.f}, SoundLoopMode::Loop));
        ASSERT_TRUE(survivor.IsPlaying());
    }
    EXPECT_TRUE(survivor.HasEnded());
    survivor.Stop();  // no manager: nothing to do, nothing to crash
}

TEST_F(AudioTest, FullChannelsTakeOverTheOldestSoundButNeverMusic) {
    audio.SetChannelCount(2);
    const SoundAssetPtr music = MakeSound("bgm", {60.f}, SoundLoopMode::Loop);
    audio.PlayMusic(music);
    const SoundChannel first = audio.PlaySound(MakeSound("a", {9.f}));
    // The music holds one of the two channels and sound a the other, so b has to take the place of
    // a.
    const SoundChannel second = audio.PlaySound(MakeSound("b", {9.f}));
    EXPECT_TRUE(first.HasEnded());
    EXPECT_TRUE(second.IsPlaying());
    EXPECT_TRUE(audio.IsMusicPlaying());

    audio.SetChannelCount(1);  // the music holds the only channel left
    EXPECT_TRUE(second.HasEnded());
    ScopedLogCapture log;
    // With no channel to take over, the request gets a handle that has already ended, and a
    // warning is logged.
    EXPECT_TRUE(audio.PlaySound(MakeSound("c", {1.f})).HasEnded());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "music"));
    EXPECT_TRUE(audio.IsMusicPlaying());
}

TEST_F(AudioTest, LoopModesWalkTheClipList) {
    struct Case {
        SoundLoopMode mode;
        int frames;
        std::vector<std::pair<std::string, int>> starts;  // clip, frame
        bool ended;
    };
    // Clips of 0.25 s and 0.5 s: two and four frames.
    const Case cases[] = {
        {SoundLoopMode::Once, 8, {{"s_0", 0}}, true},
        {SoundLoopMode::Loop, 8, {{"s_0", 0}}, false},
        {SoundLoopMode::Sequence, 8, {{"s_0", 0}, {"s_1", 2}}, true},
        {SoundLoopMode::LoopSequence, 8, {{"s_0", 0}, {"s_1", 2}, {"s_0", 6}, {"s_1", 8}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ToString(c.mode)));
        // A new engine for each case starts the frame count at 0, which the expected frame numbers
        // rely on.
        Engine e;
        AudioManager& a = e.Service<AudioManager>();
        auto rec = std::make_shared<RecordingAudioBackend>(e);
        a.SetBackend(rec);
        const SoundChannel ch = a.PlaySound(MakeSound("s", {0.25f, 0.5f}, c.mode));
        e.RunFrames(c.frames, kFrame);
        std::vector<std::pair<std::string, int>> starts;
        for (const auto& s : rec->Starts()) starts.emplace_back(s.clip, s.frame);
        // One round of both clips is 2 + 4 = 6 frames. Sequence therefore ends at frame 6, while
        // LoopSequence starts over there and reaches its second clip again at frame 8.
        EXPECT_EQ(starts, c.starts);
        EXPECT_EQ(ch.HasEnded(), c.ended);
        // Loop repeats the first clip inside the back end, so the record shows a single start with
        // the loop flag set.
        if (c.mode == SoundLoopMode::Loop) {
            EXPECT_TRUE(rec->Starts()[0].loop);
        }
    }
}

TEST_F(AudioTest, LongFramesSkipWholeRoundsOfALoopedSequence) {
    // One round is 0.25 + 0.5 s.
    const SoundChannel ch = audio.PlaySound(MakeSound("s", {0.25f, 0.5f}, SoundLoopMode::LoopSequence));
    engine.Step(0.3f);    // clock 0.3: the second clip
    engine.Step(75.55f);  // clock 75.85: 100 rounds later, 0.1 s into the first clip
    ASSERT_FALSE(ch.HasEnded());
    auto starts = record->Starts();
    // The starts are s_0, s_1 and the s_0 of the round the clock landed in; the rounds passed over
    // in one step leave none. 101 rounds of 0.75 s end at 75.75 s, which is 0.1 s before the
    // clock.
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_EQ(starts.back().clip, "s_0");
    engine.Step(0.125f);  // 75.975: first clip still
    EXPECT_EQ(record->Starts().size(), 3u);
    // The first clip of this round ends at 75.75 + 0.25 = 76 s.
    engine.Step(0.125f);  // 76.1: second clip
    starts = record->Starts();
    ASSERT_EQ(starts.size(), 4u);
    EXPECT_EQ(starts.back().clip, "s_1");
}

TEST_F(AudioTest, PlaybackFollowsRealTimeNotTheTimeScale) {
    // Scaled time stands still at 0, so the clip can end only by real time.
    engine.time().timeScale = 0.f;
    const SoundChannel ch = audio.PlaySound(MakeSound("s", {0.25f}));
    Frames(2);
    EXPECT_TRUE(ch.HasEnded());
}

TEST_F(AudioTest, UnknownNamesAndEmptyAssetsPlayNothingAndWarnOnce) {
    ScopedLogCapture log;
    EXPECT_TRUE(audio.PlaySound("Nope").HasEnded());
    EXPECT_TRUE(audio.PlaySound("Nope").HasEnded());
    EXPECT_TRUE(audio.PlaySound(SoundAssetPtr()).HasEnded());
    EXPECT_TRUE(audio.PlaySound(MakeSound("silent", {})).HasEnded());
    audio.PlayMusic("NoMusic");
    // One each for Nope, which was asked for twice, for silent and for NoMusic. The null asset
    // adds none.
    EXPECT_EQ(log.Count(LogLevel::Warning), 3u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Nope"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "silent"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "NoMusic"));
    EXPECT_TRUE(record->Entries().empty());
}

TEST_F(AudioTest, StopAllSoundsLeavesTheMusic) {
    audio.RegisterMusic("BGM", MakeSound("bgm", {30.f}, SoundLoopMode::Loop));
    audio.PlayMusic("BGM");
    audio.PlaySound(MakeSound("a", {5.f}));
    // This one is still waiting out its 2 s delay, yet it counts as a playing sound and must be
    // stopped with the other.
    audio.PlaySound(MakeSound("b", {5.f}, SoundLoopMode::Loop, 2.f));
    EXPECT_EQ(audio.PlayingSoundCount(), 2);
    audio.StopAllSounds();
    EXPECT_EQ(audio.PlayingSoundCount(), 0);
    EXPECT_TRUE(audio.IsMusicPlaying());
    EXPECT_EQ(audio.CurrentMusic(), audio.FindMusic("BGM"));
}

TEST_F(AudioTest, MusicPlaysOneTrackAndKeepsTheOneAlreadyPlaying) {
    audio.RegisterMusic("BGM", MakeSound("bgm", {30.f}, SoundLoopMode::Loop));
    audio.RegisterMusic("Other", MakeSound("other", {30.f}, SoundLoopMode::Loop));
    audio.PlayMusic("BGM");
    Frames(2);
    // Asking for the track that is already playing must not start it over, so the record keeps one
    // start.
    audio.PlayMusic("BGM");
    EXPECT_EQ(record->Starts().size(), 1u);

    audio.PlayMusic("Other");
    EXPECT_EQ(audio.CurrentMusic(), audio.FindMusic("Other"));
    // A change of track stops the old one, so the two are not left playing together.
    ASSERT_EQ(record->Stops().size(), 1u);
    EXPECT_EQ(record->Starts().back().clip, "other_0");

    audio.StopMusic();
    EXPECT_FALSE(audio.IsMusicPlaying());
    EXPECT_EQ(audio.CurrentMusic(), nullptr);
}

TEST_F(AudioTest, SwappingTheBackEndMovesWhatPlays) {
    const SoundChannel ch = audio.PlaySound(MakeSound("s", {5.f}));
    auto next = std::make_shared<RecordingAudioBackend>(engine);
    audio.SetBackend(next);
    // The sound is stopped on the old back end and started on the new one under the same channel
    // index, so the caller's handle stays good.
    EXPECT_EQ(record->Stops().size(), 1u);
    ASSERT_EQ(next->Starts().size(), 1u);
    EXPECT_EQ(next->Starts()[0].channel, ch.Index());
    audio.SetBackend(nullptr);  // the silent one; must not crash later
    // 50 frames are 6.25 s, longer than the 5 s clip, so the sound must end even with no recorder
    // attached.
    Frames(50);
    EXPECT_TRUE(ch.HasEnded());
}
