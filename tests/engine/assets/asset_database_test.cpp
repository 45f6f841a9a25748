/*
 * Checks AssetDatabase lookups by name and by path, and the search for the assets folder. The
 * fixture fills a fresh temporary folder with small generated PNG, WAV and JSON files before a
 * test runs and points the database at it, so the sizes and lengths expected below come from the
 * numbers in SetUp. Tests that add textures or sounds afterwards call Refresh before looking them
 * up. The AssetsRoot tests stand apart from the fixture, and two of them change the VS_ASSETS_DIR
 * variable of the process through a scoped guard.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/assets/asset_database.h"
#include "engine/assets/assets_root.h"
#include "engine/platform/log.h"
#include "tests/engine/assets/asset_fixtures.h"

using namespace engine;
using engine::test::MakePng;
using engine::test::MakeWav;
using engine::test::TempDir;

namespace {

class AssetDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir.Write("ui/button.png", MakePng(120, 48));
        dir.Write("bikes/sport/bike_red.png", MakePng(512, 256));
        // The WavShape fields in order are format, channels, rate, bits, frames and two flags, so
        // the length is frames over rate: 2000 / 8000 = 0.25 s.
        dir.Write("audio/click.wav", MakeWav({1, 1, 8000, 16, 2000, false, false}));  // 0.25 s
        dir.Write("audio/engine/up.wav", MakeWav({1, 2, 8000, 16, 4000, false, false}));  // 0.5 s
        dir.Write("audio/engine/high.wav", MakeWav({1, 1, 8000, 16, 8000, false, false}));  // 1 s
        // The two clips differ in length, so a test can tell the first clip's 0.5 s from the
        // second's 1 s.
        dir.WriteText("audio/engine/rev.sound.json",
                      R"({"clips": ["up", "high"], "loop": "LoopSequence", "startDelay": 0.5, "volume": 0.8})");
        dir.WriteText("data/cars.json", R"({"cars": [1, 2, 3]})");
        db.SetRoot(dir.Path());
    }

    // Declared before db, so the folder is destroyed after the database that reads from it.
    TempDir dir;
    // Starts with an empty root; SetUp gives the real one once the files exist.
    AssetDatabase db{std::filesystem::path()};
};

}  // namespace

TEST_F(AssetDatabaseTest, TexturesAndSpritesCarryThePngSize) {
    // The bare file name and the path under the root, both without extension, must reach the same
    // file.
    for (const char* name : {"button", "ui/button"}) {
        SCOPED_TRACE(name);
        auto texture = db.FindTexture(name);
        ASSERT_TRUE(texture) << texture.Error();
        EXPECT_EQ(texture.Value()->name, "button");
        EXPECT_EQ(texture.Value()->width, 120);
        EXPECT_EQ(texture.Value()->height, 48);
        EXPECT_EQ(std::filesystem::path(texture.Value()->path), dir.Path() / "ui/button.png");
    }
    auto sprite = db.FindSprite("bike_red");
    ASSERT_TRUE(sprite) << sprite.Error();
    EXPECT_EQ(sprite.Value()->rect.width, 512.f);
    EXPECT_EQ(sprite.Value()->rect.height, 256.f);
    // The sprite was found by bare name and the texture is found by path, yet both must lead to
    // one texture object.
    EXPECT_EQ(sprite.Value()->texture, db.FindTexture("bikes/sport/bike_red").Value());
}

TEST_F(AssetDatabaseTest, AssetsAreSharedAcrossLookups) {
    EXPECT_EQ(db.FindTexture("button").Value(), db.FindTexture("ui/button").Value());
    EXPECT_EQ(db.FindSprite("button").Value(), db.FindSprite("button").Value());
    auto first = db.FindSound("rev").Value();
    // A fatal assertion, because the next line writes through the pointer.
    ASSERT_NE(first, nullptr);
    first->startDelay = 3.f;  // one user's change is what the next finder sees
    EXPECT_EQ(db.FindSound("audio/engine/rev").Value(), first);
    EXPECT_EQ(db.FindSound("rev").Value()->startDelay, 3.f);
}

TEST_F(AssetDatabaseTest, ClipsAndSoundsReadTheirLengths) {
    auto clip = db.FindClip("click");
    ASSERT_TRUE(clip) << clip.Error();
    EXPECT_FLOAT_EQ(clip.Value().length, 0.25f);
    EXPECT_EQ(std::filesystem::path(clip.Value().path), dir.Path() / "audio/click.wav");

    auto lone = db.FindSound("click");  // a plain WAV is a one-clip sound
    ASSERT_TRUE(lone) << lone.Error();
    EXPECT_EQ(lone.Value()->name, "click");
    ASSERT_EQ(lone.Value()->clips.size(), 1u);
    EXPECT_EQ(lone.Value()->loopMode, SoundLoopMode::Once);

    auto rev = db.FindSound("rev");
    ASSERT_TRUE(rev) << rev.Error();
    ASSERT_EQ(rev.Value()->clips.size(), 2u);
    EXPECT_EQ(rev.Value()->clips[0].name, "up");
    // 4000 frames at 8000 Hz give 0.5 s. The second channel does not change that, since a frame
    // holds one sample for each channel.
    EXPECT_FLOAT_EQ(rev.Value()->FirstClipLength(), 0.5f);
    EXPECT_FLOAT_EQ(rev.Value()->clips[1].length, 1.f);
    EXPECT_EQ(rev.Value()->loopMode, SoundLoopMode::LoopSequence);
    EXPECT_FLOAT_EQ(rev.Value()->startDelay, 0.5f);
    EXPECT_FLOAT_EQ(rev.Value()->volume, 0.8f);
}

TEST_F(AssetDatabaseTest, MissingAssetsAreNamedInTheResultAndTheLog) {
    ScopedLogCapture log;
    struct Case {
        const char* kind;
        // A plain function pointer lets lookups with different result types share one table. The
        // lambdas capture nothing, so they convert to it; each copies out the error and returns
        // whether the lookup passed.
        bool (*find)(AssetDatabase&, std::string&);
    };
    const Case cases[] = {
        {"texture", [](AssetDatabase& d, std::string& e) { auto r = d.FindTexture("no_such_tex"); e = r.Error(); return r.IsOk(); }},
        {"sprite", [](AssetDatabase& d, std::string& e) { auto r = d.FindSprite("no_such_tex"); e = r.Error(); return r.IsOk(); }},
        {"clip", [](AssetDatabase& d, std::string& e) { auto r = d.FindClip("no_such_tex"); e = r.Error(); return r.IsOk(); }},
        {"sound", [](AssetDatabase& d, std::string& e) { auto r = d.FindSound("no_such_tex"); e = r.Error(); return r.IsOk(); }},
        {"json", [](AssetDatabase& d, std::string& e) { auto r = d.LoadJson("no_such_tex.json"); e = r.Error(); return r.IsOk(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Without this, the message of an earlier case, which holds the same name, would satisfy
        // the log check below.
        log.Clear();
        std::string error;
        EXPECT_FALSE(c.find(db, error));
        EXPECT_NE(error.find("no_such_tex"), std::string::npos) << error;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "no_such_tex"));
    }
}

TEST_F(AssetDatabaseTest, UnreadableFilesAreNamedWithTheReason) {
    ScopedLogCapture log;
    dir.WriteText("ui/broken.png", "definitely not a png");
    auto bad = MakeWav({1, 1, 8000, 16, 100, false, false});
    // 30 bytes end inside the fmt chunk: 12 bytes of RIFF header, 8 of chunk header and only 10 of
    // the 16 bytes of fields.
    bad.resize(30);
    dir.Write("audio/cut.wav", bad);
    // Both files were added after SetRoot, so the database has to look at the folder again.
    db.Refresh();

    auto texture = db.FindTexture("broken");
    ASSERT_FALSE(texture);
    EXPECT_NE(texture.Error().find("broken"), std::string::npos);
    // The search is case-sensitive, so the lower-case extension in the file name cannot satisfy
    // it; the reason itself has to say PNG.
    EXPECT_NE(texture.Error().find("PNG"), std::string::npos);
    auto sound = db.FindSound("cut");
    ASSERT_FALSE(sound);
    EXPECT_NE(sound.Error().find("cut"), std::string::npos);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "broken"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cut"));
}

TEST_F(AssetDatabaseTest, BadSoundDefinitionsNameTheSoundAndTheProblem) {
    ScopedLogCapture log;
    struct Case {
        const char* json;
        const char* expected;
    };
    // In order: a clip that does not exist, an empty list, a clip that is a number, no list at
    // all, an unknown loop word, a volume of 2, a negative delay, a delay given as text, a top
    // level that is no object, and JSON cut off before its end.
    const Case cases[] = {
        {R"({"clips": ["up", "missing_clip"]})", "missing_clip"},
        {R"({"clips": []})", "clips"},
        {R"({"clips": [7]})", "clip"},
        {R"({"loop": "Once"})", "clips"},
        {R"({"clips": ["up"], "loop": "sometimes"})", "loop"},
        {R"({"clips": ["up"], "volume": 2})", "volume"},
        {R"({"clips": ["up"], "startDelay": -1})", "startDelay"},
        {R"({"clips": ["up"], "startDelay": "soon"})", "startDelay"},
        {R"([1, 2])", "object"},
        {R"({"clips": ["up")", "JSON"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // The names bad0, bad1 and so on keep the definition of one case from answering for the
        // next.
        const std::string name = "bad" + std::to_string(n++);
        dir.WriteText("audio/" + name + ".sound.json", c.json);
        db.Refresh();
        auto sound = db.FindSound(name);
        ASSERT_FALSE(sound);
        EXPECT_NE(sound.Error().find(name), std::string::npos) << sound.Error();
        EXPECT_NE(sound.Error().find(c.expected), std::string::npos) << sound.Error();
    }
}

TEST_F(AssetDatabaseTest, JsonFilesLoadByPathAndNeverOutsideTheRoot) {
    auto cars = db.LoadJson("data/cars.json");
    ASSERT_TRUE(cars) << cars.Error();
    EXPECT_EQ(cars.Value()["cars"].size(), 3u);

    ScopedLogCapture log;
    // The file really exists one level above the root, so the first three paths below must fail
    // for where they point and not for lack of a file.
    dir.WriteText("../outside.json", "{}");
    // Four forms are tried: a direct climb, a climb that first enters a real folder, an absolute
    // path and an empty one.
    for (const std::string& path : {std::string("../outside.json"), std::string("data/../../outside.json"),
                                   (dir.Path().parent_path() / "outside.json").string(), std::string()}) {
        SCOPED_TRACE(path);
        auto result = db.LoadJson(path);
        EXPECT_FALSE(result);
    }
    std::error_code ec;
    // TempDir removes just its own folder, so the file beside it is deleted here. The error code
    // overload keeps a failed delete from throwing.
    std::filesystem::remove(dir.Path().parent_path() / "outside.json", ec);
}

TEST_F(AssetDatabaseTest, DuplicateNamesResolveToTheFirstPathWithAWarning) {
    ScopedLogCapture log;
    // The path a_first/button.png sorts before ui/button.png, so the bare name now gives the
    // picture of height 2, while the full path still gives the one of height 48.
    dir.Write("a_first/button.png", MakePng(1, 2));
    db.Refresh();
    EXPECT_EQ(db.FindTexture("button").Value()->height, 2);
    EXPECT_EQ(db.FindTexture("ui/button").Value()->height, 48);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "button"));
}

TEST_F(AssetDatabaseTest, NameListsAndAMissingRoot) {
    // The lists hold bare names in sorted order, although button was written before bike_red.
    EXPECT_EQ(db.TextureNames(), (std::vector<std::string>{"bike_red", "button"}));
    // The name rev comes from its definition file, the other three from plain WAV files.
    EXPECT_EQ(db.SoundNames(), (std::vector<std::string>{"click", "high", "rev", "up"}));

    ScopedLogCapture log;
    // A change of root must also drop what the old root offered, so button is no longer found.
    db.SetRoot(dir.Path() / "nowhere");
    auto texture = db.FindTexture("button");
    ASSERT_FALSE(texture);
    EXPECT_NE(texture.Error().find("button"), std::string::npos);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "nowhere"));
}

// Sets VS_ASSETS_DIR for one scope (unset when `value` is null) and restores it.
class ScopedAssetsVariable {
public:
    explicit ScopedAssetsVariable(const char* value) {
        // The value is copied at once, because the string getenv returns may be changed by the
        // setenv or unsetenv that follows.
        if (const char* old = std::getenv("VS_ASSETS_DIR")) saved_ = old;
        if (value) ::setenv("VS_ASSETS_DIR", value, 1);
        else ::unsetenv("VS_ASSETS_DIR");
    }
    ~ScopedAssetsVariable() {
        // An empty saved_ means that the variable was not set before, which is kept apart from a
        // variable set to an empty string.
        if (saved_) ::setenv("VS_ASSETS_DIR", saved_->c_str(), 1);
        else ::unsetenv("VS_ASSETS_DIR");
    }
    // A copy would restore the variable a second time, at the end of its own life.
    ScopedAssetsVariable(const ScopedAssetsVariable&) = delete;
    ScopedAssetsVariable& operator=(const ScopedAssetsVariable&) = delete;

private:
    std::optional<std::string> saved_;
};

TEST(AssetsRoot, EnvironmentVariableIsTheOnlyPlaceWhenSet) {
    ScopedAssetsVariable env("/tmp/some-assets");
    // DefaultAssetsRoot answers with the path as given even though the search below finds no
    // usable folder there, and neither falls back to another place.
    EXPECT_EQ(DefaultAssetsRoot(), std::filesystem::path("/tmp/some-assets"));
    const AssetsRootSearch search = FindAssetsRoot();
    EXPECT_TRUE(search.found.empty());
    EXPECT_TRUE(search.fromEnvironment);
    const std::string message = DescribeMissingAssets(search);
    EXPECT_NE(message.find("/tmp/some-assets"), std::string::npos) << message;
    EXPECT_NE(message.find("VS_ASSETS_DIR"), std::string::npos) << message;
}

// Built from any folder, the tests and the game find the shipped assets without help.
TEST(AssetsRoot, FoundWithoutTheVariable) {
    // An empty value counts as not set. The cast gives both entries one type, which the loop needs
    // to deduce its list.
    for (const char* value : {static_cast<const char*>(nullptr), ""}) {
        ScopedAssetsVariable env(value);
        const AssetsRootSearch search = FindAssetsRoot();
        EXPECT_FALSE(search.fromEnvironment);
        ASSERT_FALSE(search.found.empty()) << DescribeMissingAssets(search);
        EXPECT_TRUE(IsUsableAssetsRoot(DefaultAssetsRoot()));
    }
}

TEST(AssetsRoot, UsableOnlyWithArtSoundsAndLanguages) {
    TempDir dir;
    dir.WriteText("full/ui/a.txt", "");
    dir.WriteText("full/audio/a.txt", "");
    dir.WriteText("full/localization/a.txt", "");
    // Only localization is missing here, which shows that two of the three folders are not enough.
    dir.WriteText("half/ui/a.txt", "");
    dir.WriteText("half/audio/a.txt", "");
    dir.WriteText("file", "");
    const struct {
        const char* folder;
        bool usable;
    } cases[] = {{"full", true}, {"half", false}, {"file", false}, {"missing", false}};
    for (const auto& c : cases) EXPECT_EQ(IsUsableAssetsRoot(dir.Path() / c.folder), c.usable) << c.folder;
    EXPECT_FALSE(IsUsableAssetsRoot(""));
}
