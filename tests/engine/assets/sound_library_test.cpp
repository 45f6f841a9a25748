/*
 * Checks that LoadSoundLibrary reads a JSON list of names, registers the sounds and music it can
 * load with the audio manager, and logs an error for a bad entry without giving up the rest. The
 * assets lie in a temporary folder set as the root of the engine's AssetDatabase, and playback is
 * read back from the fixture's record.
 */
#include <gtest/gtest.h>

#include "engine/assets/asset_database.h"
#include "engine/assets/sound_library.h"
#include "engine/platform/log.h"
#include "tests/engine/assets/asset_fixtures.h"
#include "tests/engine/audio/audio_test_support.h"

using namespace engine;
using namespace engine::test;

TEST_F(AudioTest, LibraryRegistersNamedSoundsAndMusicFromTheAssets) {
    TempDir dir;
    dir.Write("audio/click.wav", MakeWav({1, 1, 8000, 16, 800, false, false}));
    dir.Write("audio/theme.wav", MakeWav({1, 2, 8000, 16, 80000, false, false}));
    dir.WriteText("audio/bgm.sound.json", R"({"clips": ["theme"], "loop": "Loop"})");
    // Horn names a sound that has no file and Brake has a number where a name belongs.
    dir.WriteText("audio/sound_library.json",
                  R"({"sounds": {"Click": "click", "Horn": "no_horn_file", "Brake": 5}, "music": {"BGM": "bgm"}})");
    AssetDatabase& assets = engine.Service<AssetDatabase>();
    assets.SetRoot(dir.Path());

    ScopedLogCapture log;
    auto loaded = LoadSoundLibrary(audio, assets);
    ASSERT_TRUE(loaded) << loaded.Error();
    // Two of the four entries can be loaded: Click and BGM.
    EXPECT_EQ(loaded.Value(), 2u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Horn"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no_horn_file"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Brake"));

    const SoundChannel click = audio.PlaySound("Click");
    ASSERT_TRUE(click.IsPlaying());
    EXPECT_EQ(click.Asset(), assets.FindSound("click").Value());  // the library shares the asset
    ASSERT_EQ(record->Starts().size(), 1u);
    EXPECT_EQ(std::filesystem::path(record->Starts()[0].path), dir.Path() / "audio/click.wav");
    audio.PlayMusic("BGM");
    EXPECT_TRUE(audio.IsMusicPlaying());
    EXPECT_TRUE(record->Starts().back().loop);
    // One frame is 0.125 s, longer than the clip's 800 / 8000 = 0.1 s.
    Frames(1);
    EXPECT_TRUE(click.HasEnded());  // 0.1 s clip
}

TEST_F(AudioTest, MissingLibraryFileIsAFailureThatNamesIt) {
    TempDir dir;
    AssetDatabase& assets = engine.Service<AssetDatabase>();
    // The folder is left empty, so the library path leads to no file.
    assets.SetRoot(dir.Path());
    ScopedLogCapture log;
    auto loaded = LoadSoundLibrary(audio, assets, "audio/missing_library.json");
    ASSERT_FALSE(loaded);
    EXPECT_NE(loaded.Error().find("missing_library"), std::string::npos);
}
