/*
 * Tests the home menu and the intro view that lies over it, using a MenusWorld that starts the
 * scene, taps buttons by path and exposes the stored preferences and the log. Preferences and
 * records that the first showing depends on are written before Start, because Start already shows
 * the home screen. The tests then read which screens show, what was stored, which lines were
 * logged and which vibrations were made.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "0_Game/Scripts/Views/HomeScreen.h"
#include "0_Game/Scripts/Views/IntroView.h"
#include "2_Toolkit/UI/RateUsScreen.h"
#include "Scenes/MenusWorld.h"

namespace {

using menus_test::MenusOptions;
using menus_test::MenusWorld;

constexpr const char* kBannerLoad = "Loading banner ad.";

TEST(HomeScreen, OffersRateUsAtItsThirdShowingOnlyAndCountsEveryShowing) {
    struct Case {
        const char* name;
        bool rateUsDoneBefore;
        std::vector<bool> popupAtShow;  // whether rate-us is up after each showing
    };
    const Case cases[] = {
        {"first install", false, {false, false, true, false, false}},
        {"rate-us shown before", true, {false, false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenusWorld w;
        // The key is stored with the value 0 and the offer is still withheld, so a nonzero value
        // is not needed to mark rate-us as done.
        if (c.rateUsDoneBefore) w.prefs.SetInt("done_rate", 0);
        w.Start();  // the scene start is the first showing
        auto& home = w.Screen<HomeScreen>();
        auto& rateUs = w.Screen<RateUsScreen>();
        for (std::size_t i = 0; i < c.popupAtShow.size(); ++i) {
            if (i > 0) home.Show();  // also while already shown
            EXPECT_EQ(w.prefs.GetInt("count_rate", -1), static_cast<int>(i) + 1) << "showing " << i + 1;
            EXPECT_EQ(rateUs._isShowing, c.popupAtShow[i]) << "showing " << i + 1;
            // Closed after each showing, so a popup seen in the next round was opened by that
            // showing. Otherwise the one from round three would still be up in round four.
            rateUs.Hide();
        }
        // Five showings give four counted loads, as the one from the scene start is not in the log
        // by then.
        EXPECT_EQ(w.LogCount(kBannerLoad), c.popupAtShow.size() - 1) << "every later showing reloads the banner";
    }
}

TEST(HomeScreen, ALargestStoredCountStaysAndOffersNothing) {
    MenusWorld w;
    // The largest 32-bit signed value, where adding one would overflow. The count must stay put
    // and still be treated as past the third showing.
    w.prefs.SetInt("count_rate", 2147483647);
    w.Start();
    EXPECT_EQ(w.prefs.GetInt("count_rate", 0), 2147483647);
    EXPECT_FALSE(w.Screen<RateUsScreen>()._isShowing);
}

TEST(HomeScreen, TheCarHintShowsUntilTheCarTutorialIsDone) {
    for (const bool done : {false, true}) {
        MenusWorld w(MenusOptions::Record(done ? R"({"IsCompleteTutorialCar":true,"IsShowIntroView":true})" : ""));
        w.Start();
        EXPECT_EQ(w.driver.Find("HomeScreen/CarButton/TutorialHint")->activeSelf(), !done) << done;
    }
}

TEST(HomeScreen, ModeButtonsOpenTheirScreenOrLogAndStay) {
    struct Case {
        const char* button;
        const char* key;
    };
    const Case cases[] = {
        {"HomeScreen/BikeButton", "BikeSelectScreen"},
        {"HomeScreen/SoundButton", "PlaySoundCategorySelectScreen"},
        {"HomeScreen/CarButton", "CarSelectScreen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        for (const bool present : {false, true}) {
            MenusWorld w;
            MenusOptions options;
            if (present) options.standInKeys = {c.key};
            w.Start(options);
            // The intro lies over the menu, so it is tapped away first. That tap vibrates too,
            // hence the cleared record on the next line.
            w.Tap("IntroView/StartButton");
            engine::Vibrator::Instance().ClearRecord();
            auto& home = w.Screen<HomeScreen>();
            ASSERT_TRUE(w.Tap(c.button));
            EXPECT_EQ(w.Pulses(), (std::vector<std::int64_t>{50}));
            GameScreen* target = w.ui->FindScreen(c.key);
            if (present) {
                EXPECT_FALSE(home._isShowing);
                EXPECT_TRUE(target->_isShowing);
            } else {
                EXPECT_TRUE(home._isShowing) << "the menu stays";
                EXPECT_EQ(w.LogCount(std::string("no screen ") + c.key), 1u);
            }
        }
    }
}

TEST(IntroView, ShowsOnceAndSavesItsFlagAsItShows) {
    MenusWorld w;
    w.Start();
    auto& intro = w.Screen<IntroView>();
    EXPECT_TRUE(intro._isShowing);
    // Read back while the intro is still up: a player who quits without tapping start has the flag
    // stored already.
    EXPECT_TRUE(w.Stored().IsShowIntroView) << "saved before the player taps start";
    EXPECT_TRUE(w.driver.IsTappable("IntroView/StartButton"));

    ASSERT_TRUE(w.Tap("IntroView/StartButton"));
    EXPECT_FALSE(intro._isShowing);
    EXPECT_FALSE(intro.gameObject().activeSelf());
    EXPECT_EQ(w.Pulses(), (std::vector<std::int64_t>{50}));
    EXPECT_TRUE(w.Screen<HomeScreen>()._isShowing) << "the home menu lay beneath";
    EXPECT_TRUE(w.driver.IsTappable("HomeScreen/BikeButton"));
}

TEST(IntroView, StaysHiddenWhenTheRecordCarriesTheFlag) {
    MenusWorld w(MenusOptions::Record(R"({"Money":5,"IsShowIntroView":true})"));
    // The whole stored text is kept, so the later comparison catches a change to any part of the
    // record, not only to the flag.
    const std::string before = w.prefs.GetString("GAME_DATA", "");
    w.Start();
    EXPECT_FALSE(w.Screen<IntroView>()._isShowing);
    EXPECT_EQ(w.prefs.GetString("GAME_DATA", ""), before) << "nothing saved";
    EXPECT_EQ(w.LogCount(kBannerLoad), 0u) << "the home menu's reload came before the log was cleared";
    EXPECT_TRUE(w.driver.IsTappable("HomeScreen/BikeButton"));
}

}  // namespace
