// The committed placeholder art and sounds: readable, small, and covering the game's names.
#include <filesystem>
#include <set>

#include <gtest/gtest.h>

#include "engine/assets/asset_database.h"
#include "engine/assets/assets_root.h"
#include "engine/assets/png_info.h"
#include "engine/assets/wav_info.h"
#include "engine/audio/audio_manager.h"
#include "engine/assets/sound_library.h"
#include "tests/engine/presenter/presenter_test_support.h"

using namespace engine;
using namespace engine::presenter_test;

namespace {

// Collects regular files at any depth, in no fixed order. The extension includes its dot and is
// matched case-sensitively. With the error code passed in, a missing root gives an empty list
// instead of an exception, so callers must check the count.
std::vector<std::filesystem::path> FilesUnder(const std::filesystem::path& root, const std::string& extension) {
    std::vector<std::filesystem::path> out;
    std::error_code ec;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root, ec))
        if (entry.is_regular_file() && entry.path().extension() == extension) out.push_back(entry.path());
    return out;
}

}  // namespace

TEST(PlaceholderAssets, PicturesAreSmallAndLoad) {
    const auto pictures = FilesUnder(DefaultAssetsRoot() / "ui", ".png");
    // Without a minimum count, a missing or misplaced folder would leave the loop empty and the
    // test would pass.
    ASSERT_GE(pictures.size(), 40u);
    for (const auto& file : pictures) {
        SCOPED_TRACE(file.string());
        const auto info = ReadPngInfoFile(file);
        ASSERT_TRUE(info) << info.Error();
        // The car dashboard's dials and wheels are drawn at their own size, up to 640.
        const int cap = file.parent_path().filename() == "car" ? 640 : 256;
        EXPECT_LE(info.Value().width, cap);
        EXPECT_LE(info.Value().height, cap);
        // The size is read twice, once through the asset reader and once by decoding the whole
        // picture, so the width from both can be compared.
        const FrameImage image = ReadPng(file);
        EXPECT_EQ(image.width, info.Value().width);
        // One pixel with any alpha at all is enough to count as not blank.
        EXPECT_GT(CountPixels(image, 0, 0, image.width, image.height, [](Rgba8 p) { return p.a > 0; }), 0)
            << "not blank";
    }
}

TEST(PlaceholderAssets, SoundsAreShortMonoClips) {
    const auto sounds = FilesUnder(DefaultAssetsRoot() / "audio", ".wav");
    // Guards against an empty list, as in the picture test.
    ASSERT_GE(sounds.size(), 10u);
    for (const auto& file : sounds) {
        SCOPED_TRACE(file.string());
        const auto info = ReadWavInfoFile(file);
        ASSERT_TRUE(info) << info.Error();
        EXPECT_EQ(info.Value().sampleRate, 22050);
        EXPECT_EQ(info.Value().channels, 1);
        EXPECT_EQ(info.Value().bitsPerSample, 16);
        // At 22050 samples a second, 0.02 s is 441 samples, so a clip that is empty or cut to a
        // stub fails.
        EXPECT_GT(info.Value().lengthSeconds, 0.02);
        EXPECT_LE(info.Value().lengthSeconds, 6.0);
    }
}

TEST(PlaceholderAssets, SoundLibraryNamesEverySoundTheGamePlays) {
    Engine e;
    AudioManager& audio = e.Service<AudioManager>();
    AssetDatabase assets(DefaultAssetsRoot());
    // Loading registers the sounds with the manager, so it must come before the lookups by name
    // below.
    auto loaded = LoadSoundLibrary(audio, assets);
    ASSERT_TRUE(loaded) << loaded.Error();
    // These are effects played once per request; a clip imported as looping would never end by
    // itself.
    for (const char* name : {"Brake", "Click", "Horn", "ExhaustSpark", "StartButton"}) {
        SCOPED_TRACE(name);
        const SoundAssetPtr sound = audio.FindSound(name);
        ASSERT_NE(sound, nullptr);
        ASSERT_FALSE(sound->clips.empty());
        EXPECT_EQ(sound->loopMode, SoundLoopMode::Once);
    }
    // Music is looked up through its own call, apart from the effects, and must loop.
    const SoundAssetPtr music = audio.FindMusic("BGM");
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->loopMode, SoundLoopMode::Loop);
    // Engine sounds are fetched from the asset database rather than the manager. Its FindSound
    // returns a result carrying an error, where the manager's returns a null pointer. The steady
    // idle and high sounds repeat.
    for (const char* loop : {"engine_idle", "engine_high"}) {
        auto sound = assets.FindSound(loop);
        ASSERT_TRUE(sound) << sound.Error();
        EXPECT_EQ(sound.Value()->loopMode, SoundLoopMode::Loop);
    }
    // The up and down sounds are transitions between the steady ones, so they play through once.
    for (const char* once : {"engine_up", "engine_down"}) {
        auto sound = assets.FindSound(once);
        ASSERT_TRUE(sound) << sound.Error();
        EXPECT_EQ(sound.Value()->loopMode, SoundLoopMode::Once);
    }
}
