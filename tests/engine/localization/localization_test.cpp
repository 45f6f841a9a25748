/*
 * Checks text lookup, locale selection and loading of language files by Localization. The fixture
 * tests take the service from an Engine and fill it by hand with two locales, while the others
 * construct Localization directly. The load tests write JSON into a temporary folder and read it
 * through an AssetDatabase. Locales are mostly compared by pointer, since selection and reload
 * both depend on an entry keeping its identity.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/assets/asset_database.h"
#include "engine/core/engine.h"
#include "engine/localization/localization.h"
#include "engine/platform/log.h"
#include "tests/engine/assets/asset_fixtures.h"

using namespace engine;
using engine::test::TempDir;

namespace {

class LocalizationTest : public ::testing::Test {
protected:
    LocalizationTest() : loc(engine.Service<Localization>()) {
        // The order of these calls sets the indices: en is 0, which makes it the starting
        // selection and the fallback, and vi is 1.
        en = loc.AddLocale("en", "English");
        vi = loc.AddLocale("vi", "Tiếng Việt");
        loc.SetString(en, "play", "Play");
        // Left out of vi on purpose, so that looking it up there has to fall back.
        loc.SetString(en, "Not enough money", "Not enough money");
        loc.SetString(vi, "play", "Chơi");
    }

    // Must stay declared before loc, which the constructor binds to a service of this engine;
    // members are initialised in declaration order.
    Engine engine;
    Localization& loc;
    const Locale* en;
    const Locale* vi;
};

// The listener is a free function without captures, so a test points this at its own vector before
// the first change and clears it at the end.
std::vector<const Locale*>* gSeen = nullptr;
void RecordLocale(const Locale* locale) { gSeen->push_back(locale); }

}  // namespace

TEST_F(LocalizationTest, LooksUpTheSelectedLanguageThenTheFirst) {
    struct Case {
        const Locale* selected;
        const char* key;
        const char* expected;
    };
    // With vi selected, "Not enough money" comes from en, while "absent" is in neither and comes
    // back as the key between # signs.
    for (const Case& c : {Case{en, "play", "Play"}, Case{vi, "play", "Chơi"},
                          Case{vi, "Not enough money", "Not enough money"}, Case{en, "absent", "#absent#"},
                          Case{vi, "absent", "#absent#"}}) {
        SCOPED_TRACE(testing::Message() << c.selected->Code() << " " << c.key);
        ASSERT_TRUE(loc.SetSelectedLocale(c.selected));
        EXPECT_EQ(loc.GetString(c.key), c.expected);
    }
    EXPECT_FALSE(loc.HasString("Not enough money", vi));  // found only through the fallback
}

// Four failed lookups give two warnings. The third comes after switching to vi and still adds
// none, so the count is per key and not per locale.
TEST_F(LocalizationTest, MissingKeysWarnOncePerKey) {
    ScopedLogCapture log;
    loc.GetString("first missing");
    loc.GetString("first missing");
    loc.SelectLocale(1);
    loc.GetString("first missing");
    loc.GetString("second missing");
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "first missing"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "second missing"));
}

TEST_F(LocalizationTest, SelectionIsByIdentityAndRaisesOnChange) {
    std::vector<const Locale*> seen;
    gSeen = &seen;
    loc.SelectedLocaleChanged.AddListener(&RecordLocale);

    EXPECT_EQ(loc.SelectedLocale(), loc.AvailableLocales()[0]);  // the first is selected from the start
    EXPECT_TRUE(loc.SelectLocale(1));
    EXPECT_EQ(loc.SelectedLocale(), loc.AvailableLocales()[1]);
    EXPECT_NE(loc.SelectedLocale(), loc.AvailableLocales()[0]);
    EXPECT_TRUE(loc.SelectLocale(1));  // selecting it again changes nothing
    // Two successful calls, one entry: reselecting the current locale returns true but raises
    // nothing.
    EXPECT_EQ(seen, (std::vector<const Locale*>{vi}));

    Locale lookalike("en", "English");  // same code, another object: not an entry of the list
    ScopedLogCapture log;
    EXPECT_FALSE(loc.SetSelectedLocale(&lookalike));
    // With two locales only 0 and 1 are valid. Both bad indices return false, keep vi selected and
    // raise no event.
    EXPECT_FALSE(loc.SelectLocale(2));
    EXPECT_FALSE(loc.SelectLocale(-1));
    EXPECT_EQ(loc.SelectedLocale(), vi);
    EXPECT_EQ(seen.size(), 1u);
    // The name is updated in place on the same object, so pointers handed out earlier stay good
    // and show the new name.
    EXPECT_EQ(loc.AddLocale("en", "English (UK)"), en);  // an existing code gives its entry
    EXPECT_EQ(en->Name(), "English (UK)");
    // A code also names a file, as in en.json, so one with path parts is refused with null.
    EXPECT_EQ(loc.AddLocale("../../etc", "x"), nullptr);
    // seen is a local, so the global must not keep pointing at it after the test.
    gSeen = nullptr;
}

TEST(LocalizationEmpty, NoLanguagesGivesMissingTexts) {
    Localization loc;
    ScopedLogCapture log;
    EXPECT_EQ(loc.SelectedLocale(), nullptr);
    EXPECT_EQ(loc.GetString("any"), "#any#");
    EXPECT_EQ(loc.GetLocale(0), nullptr);
}

TEST(LocalizationLoad, ReadsLanguagesInOrderAndKeepsTheirIdentityOnReload) {
    TempDir dir;
    dir.WriteText("localization/locales.json",
                  R"({"locales": [{"code": "en", "name": "English"}, {"code": "vi", "name": "Vietnamese"},
                                  {"code": "pt-BR", "name": "Português"}]})");
    // "count" holds a number, not a text: it is reported with a warning and does not fail the
    // load.
    dir.WriteText("localization/en.json", R"({"play": "Play", "shop": "Shop", "count": 3})");
    dir.WriteText("localization/vi.json", R"({"play": "Chơi"})");
    // pt-BR has no file: it stays listed and falls back.
    AssetDatabase assets(dir.Path());
    Localization loc;
    ScopedLogCapture log;
    auto loaded = loc.Load(assets);
    ASSERT_TRUE(loaded) << loaded.Error();
    // Counts the listed locales, so pt-BR is included although its file is missing.
    EXPECT_EQ(loaded.Value(), 3u);
    ASSERT_EQ(loc.AvailableLocales().size(), 3u);
    EXPECT_EQ(loc.AvailableLocales()[2]->Code(), "pt-BR");
    EXPECT_EQ(loc.AvailableLocales()[2]->Name(), "Português");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "pt-BR.json"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "count"));
    EXPECT_EQ(loc.GetString("play", loc.GetLocale(2)), "Play");
    EXPECT_EQ(loc.GetString("play", loc.GetLocale(1)), "Chơi");

    const Locale* vi = loc.GetLocale(1);
    ASSERT_TRUE(loc.SetSelectedLocale(vi));
    // Reverses the order and drops pt-BR, so vi moves from index 1 to 0 and becomes the fallback.
    // The pointer taken before the reload must still match.
    dir.WriteText("localization/locales.json",
                  R"({"locales": [{"code": "vi", "name": "Vietnamese"}, {"code": "en", "name": "English"}]})");
    dir.WriteText("localization/vi.json", R"({"play": "Chơi!"})");
    ASSERT_TRUE(loc.Load(assets));
    EXPECT_EQ(loc.GetLocale(0), vi);  // same entry, new place
    EXPECT_EQ(loc.SelectedLocale(), vi);
    EXPECT_EQ(loc.GetString("play"), "Chơi!");
    EXPECT_EQ(loc.GetString("shop"), "#shop#");  // the fallback is now vi, which lacks it
    EXPECT_EQ(loc.FindLocale("pt-BR"), nullptr);
}

TEST(LocalizationLoad, ReloadDroppingTheSelectedLanguageSelectsTheFirst) {
    TempDir dir;
    dir.WriteText("localization/locales.json", R"({"locales": [{"code": "en", "name": "E"}, {"code": "vi", "name": "V"}]})");
    AssetDatabase assets(dir.Path());
    Localization loc;
    ScopedLogCapture log;
    // Neither language has a text file here, and the load still succeeds; only the index is
    // required.
    ASSERT_TRUE(loc.Load(assets));
    const Locale* vi = loc.GetLocale(1);
    loc.SetSelectedLocale(vi);
    dir.WriteText("localization/locales.json", R"({"locales": [{"code": "en", "name": "E"}]})");
    ASSERT_TRUE(loc.Load(assets));
    EXPECT_EQ(loc.SelectedLocale(), loc.GetLocale(0));
    EXPECT_FALSE(loc.SetSelectedLocale(vi));  // still a valid pointer, no longer selectable
    // Reads through the old pointer, so a dropped Locale has to stay allocated after the reload.
    EXPECT_EQ(vi->Code(), "vi");
}

TEST(LocalizationLoad, BadIndexFilesFailAndChangeNothing) {
    // In order: no locales, a missing name, a code with path parts, a repeated code, a root that
    // is not an object, and JSON that is cut off.
    const char* bad[] = {
        R"({"locales": []})",
        R"({"locales": [{"code": "en"}]})",
        R"({"locales": [{"code": "../x", "name": "X"}]})",
        R"({"locales": [{"code": "en", "name": "A"}, {"code": "en", "name": "B"}]})",
        R"([1])",
        R"({"locales": )",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        TempDir dir;
        dir.WriteText("localization/locales.json", text);
        AssetDatabase assets(dir.Path());
        Localization loc;
        // Added before the load so that a failed one has something to lose: the same single entry
        // must remain.
        const Locale* kept = loc.AddLocale("en", "English");
        ScopedLogCapture log;
        auto loaded = loc.Load(assets);
        ASSERT_FALSE(loaded);
        EXPECT_NE(loaded.Error().find("locales.json"), std::string::npos) << loaded.Error();
        ASSERT_EQ(loc.AvailableLocales().size(), 1u);
        EXPECT_EQ(loc.GetLocale(0), kept);
    }
    // No index file at all: the load fails as well, and the error still names locales.json.
    TempDir empty;
    AssetDatabase assets(empty.Path());
    Localization loc;
    ScopedLogCapture log;
    auto loaded = loc.Load(assets);
    ASSERT_FALSE(loaded);
    EXPECT_NE(loaded.Error().find("locales.json"), std::string::npos);
}
