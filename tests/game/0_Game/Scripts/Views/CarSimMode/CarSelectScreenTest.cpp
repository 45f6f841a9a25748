/*
 * These tests check the car list: its tiles, the unlocking and selecting of cars, the animated
 * large picture and the ways out of the screen. Most build a small catalogue and a menu scene
 * whose sounds go to a recorder, let the opening animation finish, clear what was recorded and
 * then tap. A tap on another unlocked or locked tile selects it and starts the picture moving, and
 * while it moves further tile taps are ignored, so tests wait for rest before the next tap that
 * should count. The last test uses the full game scene with its real catalogue.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "0_Game/Scripts/Views/CarSimMode/CarSelectScreen/CarItem.h"
#include "0_Game/Scripts/Views/CarSimMode/CarSelectScreen/CarSelectScreen.h"
#include "0_Game/Scripts/Views/CarSimMode/CustomCarScreen/CustomCarScreen.h"
#include "0_Game/Scripts/Views/HomeScreen.h"
#include "0_Game/Scripts/Views/SettingsView/SettingScreen.h"
#include "2_Toolkit/UI/RateUsScreen.h"
#include "Scenes/CarWorld.h"
#include "Scenes/MenusWorld.h"
#include "engine/audio/audio_manager.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/tweens/tweens.h"

namespace {

using menus_test::MenusOptions;
using menus_test::MenusWorld;

constexpr const char* kContent = "CarSelectScreen/List/Content";
// The length of one frame in seconds. The path tests use it both to stamp their samples and as the
// unit of their tolerances.
constexpr float kFrame = 1.f / 60.f;

struct CarSpec {
    CarType id;
    std::string name;
    bool unlockedFromStart;
};

// Builds a catalogue in the order given. Each car gets a sprite object of its own, so comparing
// sprite pointers tells which car's picture is on show.
std::shared_ptr<const CarConfigCollection> Catalogue(const std::vector<CarSpec>& specs) {
    auto cars = std::make_shared<CarConfigCollection>();
    for (const CarSpec& spec : specs) {
        CarConfig car;
        car.id = spec.id;
        car.info.carName = spec.name;
        car.isUnlocked = spec.unlockedFromStart;
        car.spriteCarReviewGarage = std::make_shared<engine::Sprite>();
        cars->ListCars.push_back(car);
    }
    return cars;
}

// Only the Camaro is free from the start. In the saved records below, id 6 stands for the Tesla
// and 7 for the R8.
const std::vector<CarSpec> kThreeCars = {
    {CarType::Camaro, "Camaro", true}, {CarType::Tesla, "Tesla", false}, {CarType::R8, "R8", false}};

// Tiles are named after the car's type and not its display name: the Tesla's is
// "CarSelectScreen/List/Content/Tesla".
std::string Tile(CarType id) { return std::string(kContent) + "/" + CarTypeName(id); }

// The game scene's menus and overlays with the car list over `cars`, started past the intro
// with every sound heard by a recording back end. `open` shows the list from the home menu.
struct CarList {
    MenusWorld w;
    // Must stay declared after the world, because members are initialised in that order and the
    // recorder is built from the world's engine.
    std::shared_ptr<engine::RecordingAudioBackend> recorder = std::make_shared<engine::RecordingAudioBackend>(w.engine);

    explicit CarList(const std::vector<CarSpec>& cars, std::string record = R"({"IsShowIntroView":true})",
                     bool open = true)
        : w(MenusOptions::Record(std::move(record))) {
        engine::AudioManager& audio = w.engine.Service<engine::AudioManager>();
        // The recorder and the click sound are set up before the scene starts, so that no click
        // can come before there is something to record it.
        audio.SetBackend(recorder);
        auto click = std::make_shared<engine::SoundAsset>();
        click->name = "click";
        click->clips.push_back({"click", "", 0.05f});
        audio.RegisterSound("Click", click);
        MenusOptions options;
        options.cars = Catalogue(cars);
        w.Start(options);
        if (open) {
            // A non-fatal check is used because GoogleTest's ASSERT macros return from the
            // function they are in and do not compile in a constructor.
            EXPECT_TRUE(w.Tap("HomeScreen/CarButton"));
            Quiet();
        }
    }

    CarSelectScreen& screen() { return w.Screen<CarSelectScreen>(); }
    CarItem& item(CarType id) { return *w.driver.Find(Tile(id))->GetComponent<CarItem>(); }
    // Gives null while no car is selected, so tests that expect a car check for that before
    // reading its config.
    const CarItem* selected() { return screen()._currentSelectedCarItem.Get(); }
    engine::Vector2 picture() { return screen().rectTfCar.Get()->anchoredPosition(); }
    bool LockShown(CarType id) { return item(id)._watchAdsOverlay.Get()->gameObject().activeSelf(); }
    std::size_t Clicks() const { return recorder->Starts("click").size(); }
    // Runs frames until the picture's animation is over (at most 3 s).
    void Rest() {
        for (int i = 0; i < 180 && screen()._isPlayingAnim; ++i) w.Frames(1);
        ASSERT_FALSE(screen()._isPlayingAnim);
    }
    // Lets the animation end and forgets the sounds, pulses and log so far.
    void Quiet() {
        Rest();
        engine::Vibrator::Instance().ClearRecord();
        recorder->Clear();
        w.log.Clear();
    }
};

// Checks that a tile's number comes from its place in the catalogue, starting at 1, and that its
// object name and its label have different sources: the first tile is named "Lykan" but labelled
// "Lykan HyperSport".
TEST(CarItem, TilesFollowTheCatalogueNumberedFromOneWithTheirNames) {
    CarList list({{CarType::Lykan, "Lykan HyperSport", true}, {CarType::Bolide, "", false}, {CarType::Sian, "Sian", false}});
    const std::vector<std::string> expected[] = {{"Lykan", "No.1", "Lykan HyperSport"},
                                                 {"Bolide", "No.2", ""},
                                                 {"Sian", "No.3", "Sian"}};
    const auto& children = list.w.driver.Find(kContent)->Children();
    // Fatal on a mismatch, because the loop below indexes both the expected rows and the screen's
    // items by the number of children.
    ASSERT_EQ(children.size(), std::size(expected));
    ASSERT_EQ(list.screen()._carItems.size(), std::size(expected));
    for (std::size_t i = 0; i < children.size(); ++i) {
        SCOPED_TRACE(i);
        const CarItem* item = children[i]->GetComponent<CarItem>();
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(list.screen()._carItems[i].Get(), item) << "kept in catalogue order";
        EXPECT_EQ(children[i]->Name(), expected[i][0]);
        EXPECT_EQ(item->_indexTMP.Get()->text(), expected[i][1]);
        EXPECT_EQ(item->_carNameTMP.Get()->text(), expected[i][2]) << "a missing name shows as empty";
        EXPECT_EQ(item->_carImage.Get()->sprite(), item->Config().spriteCarReviewGarage);
    }
}

// The order of the catalogue decides, not the order of the record: unlocks saved as 7, 6 still
// select the Tesla, which comes before the R8. Ids without a car and repeated ids are ignored.
TEST(CarSelectScreen, TheFirstShowingSelectsTheFirstUnlockedCar) {
    struct Case {
        const char* name;
        std::vector<CarSpec> cars;
        std::string record;
        CarType selected;  // None: nothing selected
        std::vector<bool> locked;
    };
    const Case cases[] = {
        {"free from the start", kThreeCars, R"({"IsShowIntroView":true})", CarType::Camaro, {false, true, true}},
        {"unlocked in the record",
         {{CarType::Camaro, "Camaro", false}, {CarType::Tesla, "Tesla", false}, {CarType::R8, "R8", false}},
         R"({"IsShowIntroView":true,"ListCarUnlocks":[7,6]})", CarType::Tesla, {true, false, false}},
        {"unknown and repeated unlocks", kThreeCars, R"({"IsShowIntroView":true,"ListCarUnlocks":[99,-3,7,7]})",
         CarType::Camaro, {false, true, false}},
        {"no car unlocked",
         {{CarType::Camaro, "Camaro", false}, {CarType::Tesla, "Tesla", false}},
         R"({"IsShowIntroView":true})", CarType::None, {true, true}},
        {"an empty catalogue", {}, R"({"IsShowIntroView":true})", CarType::None, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CarList list(c.cars, c.record);
        EXPECT_TRUE(list.screen()._isShowing);
        EXPECT_FALSE(list.w.Screen<HomeScreen>()._isShowing);
        for (std::size_t i = 0; i < c.cars.size(); ++i) {
            const CarItem& item = list.item(c.cars[i].id);
            EXPECT_EQ(list.LockShown(c.cars[i].id), c.locked[i]) << i;
            // With nothing selected the expected type is None, which no catalogue entry has, so
            // this is false for all tiles and they must show the normal background.
            const bool highlighted = c.cars[i].id == c.selected;
            EXPECT_EQ(item._selectedBackgroundImage.Get()->gameObject().activeSelf(), highlighted) << i;
            EXPECT_EQ(item._normalBackgroundImage.Get()->gameObject().activeSelf(), !highlighted) << i;
        }
        const engine::Image& picture = *list.screen()._carImage.Get();
        if (c.selected == CarType::None) {
            EXPECT_EQ(list.selected(), nullptr);
            EXPECT_EQ(list.picture(), CarSelectScreen::kEntryStart) << "the picture keeps the scene's state";
            EXPECT_EQ(picture.sprite(), nullptr);
        } else {
            ASSERT_NE(list.selected(), nullptr);
            EXPECT_EQ(list.selected()->Config().id, c.selected);
            // The fixture has already waited for the opening animation to end, so the picture must
            // stand exactly at its rest point.
            EXPECT_EQ(list.picture(), CarSelectScreen::kRestPoint);
            EXPECT_EQ(picture.sprite(), list.selected()->Config().spriteCarReviewGarage);
        }
    }
}

// Where the large picture stands frame by frame after a selection, from the click's frame.
struct Track {
    std::vector<float> times;
    std::vector<engine::Vector2> at;
    float endedAt = -1.f;  // when the animation flag went down
    // The first time the picture stood exactly at `point`, or -1.
    float Reached(engine::Vector2 point, float after = -1.f) const {
        for (std::size_t i = 0; i < at.size(); ++i)
            if (times[i] > after && at[i] == point) return times[i];
        return -1.f;
    }
};

// Has to be called directly after the tap, since it counts the tap's own frame as the first sample
// at 1/60 s. It then samples once per frame, so a run of 1 s gives about 60 places, and it notes
// only the first frame in which the animation flag is down.
Track Follow(CarList& list, float seconds) {
    Track track;
    float t = kFrame;  // the click's frame already moved the picture once
    track.times.push_back(t);
    track.at.push_back(list.picture());
    for (; t < seconds; t += kFrame) {
        list.w.Frames(1);
        track.times.push_back(t + kFrame);
        track.at.push_back(list.picture());
        if (track.endedAt < 0.f && !list.screen()._isPlayingAnim) track.endedAt = t + kFrame;
    }
    return track;
}

// Follows two animations. The first showing has no car to send away, so it takes 0.5 s in to the
// overshoot and 0.2 s back, 0.7 s together. Choosing another car adds 0.5 s for the way out, which
// shifts the same two moves to 1.0 and 1.2 s.
TEST(CarSelectScreen, ThePictureDrivesAlongOneLineOutThenInPastItsRestAndBack) {
    struct Waypoint {
        engine::Vector2 point;
        float at;  // seconds after the click
    };
    struct Case {
        const char* name;
        bool carOnShow;
        std::vector<Waypoint> waypoints;
        float ends;
    };
    // Written as fixed numbers and compared with the screen's own result below, so a change in how
    // the overshoot is worked out fails here.
    const engine::Vector2 overshoot{-19.611614f, 181.07768f};
    const Case cases[] = {
        {"first showing", false, {{overshoot, 0.5f}, {CarSelectScreen::kRestPoint, 0.7f}}, 0.7f},
        // The end of the way out is the jump to the entry start, in the same frame.
        {"another car", true,
         {{CarSelectScreen::kEntryStart, 0.5f}, {overshoot, 1.0f}, {CarSelectScreen::kRestPoint, 1.2f}}, 1.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The last argument decides whether the list is opened in advance. For the first showing
        // it stays closed, so that the opening tap itself starts the animation being followed.
        CarList list(kThreeCars, R"({"IsShowIntroView":true,"ListCarUnlocks":[6]})", c.carOnShow);
        const CarItem* chosen = nullptr;
        if (c.carOnShow) {
            ASSERT_TRUE(list.w.Tap(Tile(CarType::Tesla)));
            chosen = &list.item(CarType::Tesla);
        } else {
            ASSERT_TRUE(list.w.Tap("HomeScreen/CarButton"));
            chosen = &list.item(CarType::Camaro);
            // With no earlier car to drive out, the new picture is set at once. For a change of
            // car the sprite is checked only at the end.
            EXPECT_EQ(list.screen()._carImage.Get()->sprite(), chosen->Config().spriteCarReviewGarage);
        }
        EXPECT_EQ(list.selected(), chosen) << "selected and highlighted at once";
        EXPECT_TRUE(chosen->_selectedBackgroundImage.Get()->gameObject().activeSelf());
        EXPECT_TRUE(list.screen()._isPlayingAnim);
        EXPECT_EQ(list.screen().OvershootPoint(), overshoot);
        // Follows the picture 0.3 s past the expected end, so the final sample shows that it stays
        // at rest.
        const Track track = Follow(list, c.ends + 0.3f);
        // Carries the time of the last waypoint forward, so the points must be reached in the
        // listed order.
        float after = -1.f;
        for (const Waypoint& p : c.waypoints) {
            const float reached = track.Reached(p.point, after);
            // A waypoint may come one frame early or up to three frames late, so 0.5 s accepts
            // about 0.483 to 0.55 s.
            EXPECT_GE(reached, p.at - kFrame) << p.point.x;
            EXPECT_LE(reached, p.at + 3 * kFrame) << p.point.x;
            after = reached;
        }
        EXPECT_GE(track.endedAt, c.ends - kFrame);
        EXPECT_LE(track.endedAt, c.ends + 3 * kFrame);
        // Every place lies on the line through the rest point and the entry start.
        const engine::Vector2 d = (CarSelectScreen::kEntryStart - CarSelectScreen::kRestPoint).Normalized();
        for (const engine::Vector2& p : track.at) {
            const engine::Vector2 r = p - CarSelectScreen::kRestPoint;
            // Because d has length 1, this cross product is the distance of the place from the
            // line, with a sign for the side. A limit of 0.05 leaves room for float rounding only.
            EXPECT_NEAR(r.x * d.y - r.y * d.x, 0.f, 0.05f) << p.x << "," << p.y;
        }
        EXPECT_EQ(track.at.back(), CarSelectScreen::kRestPoint);
        const float leftmost = std::min_element(track.at.begin(), track.at.end(), [](auto a, auto b) {
                                   return a.x < b.x;
                               })->x;
        // On a change of car the exit end itself is never sampled, as the picture jumps to the
        // entry start in that very frame. The leftmost sample is therefore only near it, hence the
        // 5 units. On a first showing the overshoot is reached exactly, so 0.01 is enough.
        EXPECT_NEAR(leftmost, c.carOnShow ? CarSelectScreen::kExitEnd.x : overshoot.x, c.carOnShow ? 5.f : 0.01f)
            << "out to the lower left";
        EXPECT_EQ(list.screen()._carImage.Get()->sprite(), chosen->Config().spriteCarReviewGarage);
        EXPECT_EQ(list.item(CarType::Tesla).gameObject().transform().LocalScale(), (engine::Vector3{1.f, 1.f, 1.f}))
            << "the tile press ends where it began";
    }
}

TEST(CarSelectScreen, TheTilePressDipsAndComesBack) {
    CarList list(kThreeCars, R"({"IsShowIntroView":true,"ListCarUnlocks":[6]})");
    ASSERT_TRUE(list.w.Tap(Tile(CarType::Tesla)));
    const engine::Transform& tile = list.item(CarType::Tesla).gameObject().transform();
    float lowest = 1.f;
    // Twelve frames are 0.2 s, within which the tile must shrink and return to full size. The
    // scale is read before the frame runs, so the state just after the tap is sampled as well.
    for (int i = 0; i < 12; ++i) {
        lowest = std::min(lowest, tile.LocalScale().x);
        list.w.Frames(1);
    }
    // Frames may fall on either side of the lowest moment, so the smallest sampled scale only has
    // to be close to the press scale.
    EXPECT_NEAR(lowest, CarSelectScreen::kPressScale, 0.02f);
    EXPECT_EQ(tile.LocalScale(), (engine::Vector3{1.f, 1.f, 1.f}));
}

// The first tap unlocks the Tesla and starts the animation. The taps that follow do reach the
// tiles, as Tap still reports success, but give no click, pulse, unlock or change of selection
// until the picture is at rest.
TEST(CarSelectScreen, TapsDuringTheAnimationDoNothingNotEvenASound) {
    CarList list(kThreeCars);
    ASSERT_TRUE(list.w.Tap(Tile(CarType::Tesla)));  // a locked car: unlocked, then selected
    EXPECT_EQ(list.Clicks(), 1u);
    EXPECT_EQ(list.w.Pulses(), (std::vector<std::int64_t>{50}));
    for (const CarType other : {CarType::R8, CarType::Camaro, CarType::Tesla}) {
        ASSERT_TRUE(list.w.Tap(Tile(other)));
        EXPECT_EQ(list.Clicks(), 1u) << CarTypeName(other);
        EXPECT_EQ(list.w.Pulses().size(), 1u);
        EXPECT_EQ(list.selected(), &list.item(CarType::Tesla));
    }
    EXPECT_TRUE(list.LockShown(CarType::R8)) << "an ignored tap unlocks nothing";
    EXPECT_EQ(list.w.Stored().ListCarUnlocks, (std::vector<CarType>{CarType::Tesla}));
    list.Rest();
    ASSERT_TRUE(list.w.Tap(Tile(CarType::Camaro)));
    EXPECT_EQ(list.Clicks(), 2u);
    EXPECT_EQ(list.selected(), &list.item(CarType::Camaro));
}

// The selected tile gives its click and pulse like the others, but the picture must not drive out
// and back in for the car that is already on show.
TEST(CarSelectScreen, TappingTheSelectedTileOnlyClicks) {
    CarList list(kThreeCars);
    ASSERT_TRUE(list.w.Tap(Tile(CarType::Camaro)));
    EXPECT_EQ(list.Clicks(), 1u);
    EXPECT_EQ(list.w.Pulses(), (std::vector<std::int64_t>{50}));
    EXPECT_FALSE(list.screen()._isPlayingAnim);
    EXPECT_EQ(list.picture(), CarSelectScreen::kRestPoint);
}

// Follows one unlock from the tap through the saved record into a second start of the game. The
// inner scope ends the first scene before the second is built, and only the saved text is carried
// over.
TEST(CarSelectScreen, ALockedCarUnlocksOnItsTapSavedAtOnceAndStaysUnlocked) {
    std::string stored;
    {
        CarList list(kThreeCars);
        EXPECT_TRUE(list.LockShown(CarType::R8));
        EXPECT_TRUE(list.w.driver.IsTappable(Tile(CarType::R8))) << "the overlay lets taps through";
        ASSERT_TRUE(list.w.Tap(Tile(CarType::R8)));
        EXPECT_EQ(list.w.Stored().ListCarUnlocks, (std::vector<CarType>{CarType::R8})) << "saved at once";
        EXPECT_FALSE(list.LockShown(CarType::R8));
        EXPECT_TRUE(list.LockShown(CarType::Tesla));
        EXPECT_EQ(list.selected(), &list.item(CarType::R8));
        list.Rest();
        // Back on a car already unlocked: nothing more is stored.
        ASSERT_TRUE(list.w.Tap(Tile(CarType::Camaro)));
        list.Rest();
        ASSERT_TRUE(list.w.Tap(Tile(CarType::R8)));
        // Tapping the unlocked R8 once more must not add it to the record a second time.
        EXPECT_EQ(list.w.Stored().ListCarUnlocks, (std::vector<CarType>{CarType::R8}));
        stored = list.w.prefs.GetString(DataManager::DATA_KEY, "");
    }
    CarList next(kThreeCars, stored);  // the next launch
    EXPECT_FALSE(next.LockShown(CarType::R8));
    EXPECT_TRUE(next.LockShown(CarType::Tesla));
    // Only the unlock is saved and not the selection: the R8 was chosen last, yet the new start
    // picks the Camaro.
    EXPECT_EQ(next.selected(), &next.item(CarType::Camaro)) << "the first unlocked car in list order";
}

// Within one run the selection is kept. The screen must show the Tesla again at rest and not go
// back to the first unlocked car, the Camaro.
TEST(CarSelectScreen, TheSelectionSurvivesHidingAndShowing) {
    CarList list(kThreeCars, R"({"IsShowIntroView":true,"ListCarUnlocks":[6]})");
    ASSERT_TRUE(list.w.Tap(Tile(CarType::Tesla)));
    list.Rest();
    ASSERT_TRUE(list.w.Tap("CarSelectScreen/BackButton"));
    EXPECT_FALSE(list.screen()._isShowing);
    EXPECT_TRUE(list.w.Screen<HomeScreen>()._isShowing);
    ASSERT_TRUE(list.w.Tap("HomeScreen/CarButton"));
    EXPECT_EQ(list.selected(), &list.item(CarType::Tesla));
    EXPECT_FALSE(list.screen()._isPlayingAnim) << "not animated again";
    EXPECT_EQ(list.picture(), CarSelectScreen::kRestPoint);
}

// The first two showings raise a counter and log a line. The third stores a mark and asks for the
// popup without counting, so the counter stays at 2 from then on. If the mark is already stored,
// the counter runs the same way but the popup never appears.
TEST(CarSelectScreen, TheThirdShowingAsksTheRateUsPopupOnce) {
    struct Case {
        bool askedBefore;  // "rateusisshowed" already stored
    };
    for (const Case c : {Case{false}, Case{true}}) {
        SCOPED_TRACE(c.askedBefore);
        // The list is not opened by the fixture, because that would use up the first of the
        // showings counted here.
        CarList list(kThreeCars, R"({"IsShowIntroView":true})", false);
        engine::Preferences& prefs = list.w.prefs;
        if (c.askedBefore) prefs.SetString(CarSelectScreen::kRateUsAskedKey, "ZPX");
        RateUsScreen& rateUs = list.w.Screen<RateUsScreen>();
        struct Showing {
            std::size_t countLines;
            int count;
            bool asked;
            bool popup;
        };
        // One row per showing, with the values expected right after it. The mark's column is true
        // from the start when it was stored beforehand, and the popup's column is true at most
        // once.
        const Showing showings[] = {
            {1, 1, c.askedBefore, false}, {1, 2, c.askedBefore, false}, {0, 2, true, !c.askedBefore},
            {0, 2, true, false},          {0, 2, true, false},
        };
        for (std::size_t i = 0; i < std::size(showings); ++i) {
            SCOPED_TRACE(i + 1);
            // Clears the log so that the count below covers this showing alone.
            list.w.log.Clear();
            list.screen().Show();
            EXPECT_EQ(list.w.LogCount(CarSelectScreen::kCountLine), showings[i].countLines);
            EXPECT_EQ(prefs.GetInt(CarSelectScreen::kShowCountKey, 0), showings[i].count);
            EXPECT_EQ(prefs.HasKey(CarSelectScreen::kRateUsAskedKey), showings[i].asked);
            if (showings[i].asked) {
                EXPECT_EQ(prefs.GetString(CarSelectScreen::kRateUsAskedKey, ""), "ZPX");
            }
            EXPECT_EQ(rateUs._isShowing, showings[i].popup);
            // Forget the popup's own mark, so that a later ask would show it again.
            rateUs.Hide();
            prefs.DeleteKey(RateUsScreen::kDoneRateKey);
            list.screen().Hide();
            // Lets the animation of the first showing finish, so that it does not run into the
            // next one.
            list.Rest();
        }
    }
}

// The play button has its own path for a missing selection and for a scene without a garage. Both
// still click, pulse and name their ad position, then write one log line and leave the list open.
TEST(CarSelectScreen, PlayPassesTheGateAndWithoutACarOnlyLogs) {
    struct Case {
        const char* name;
        std::vector<CarSpec> cars;
        const char* line;  // the one line the continuation writes
    };
    const Case cases[] = {
        {"no car unlocked", {{CarType::Camaro, "Camaro", false}}, "Null roi , xem gi nua"},
        {"a car selected but no garage in the scene", kThreeCars, "no garage in this scene"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CarList list(c.cars);
        // This value is static and outlives a scene, so it is emptied first. The "play" read below
        // can then only come from this tap.
        AdsManager::forceAdsPosition.clear();
        ASSERT_TRUE(list.w.Tap("CarSelectScreen/PlayButton"));
        EXPECT_EQ(list.Clicks(), 1u);
        EXPECT_EQ(list.w.Pulses(), (std::vector<std::int64_t>{50}));
        EXPECT_EQ(AdsManager::forceAdsPosition, "play");
        EXPECT_EQ(list.w.LogCount(c.line), 1u);
        EXPECT_TRUE(list.screen()._isShowing) << "the list stays";
    }
}

TEST(CarSelectScreen, BackLeadsHomeAndSettingsOpenOverTheList) {
    CarList list(kThreeCars);
    ASSERT_TRUE(list.w.Tap("CarSelectScreen/SettingButton"));
    EXPECT_TRUE(list.w.Screen<SettingScreen>()._isShowing);
    EXPECT_TRUE(list.screen()._isShowing);
    EXPECT_EQ(list.Clicks(), 1u);
    // The settings are hidden again before the back button is tapped, since they open over the
    // list.
    list.w.Screen<SettingScreen>().Hide();
    AdsManager::forceAdsPosition.clear();
    ASSERT_TRUE(list.w.Tap("CarSelectScreen/BackButton"));
    EXPECT_FALSE(list.screen()._isShowing);
    EXPECT_TRUE(list.w.Screen<HomeScreen>()._isShowing);
    EXPECT_EQ(list.Clicks(), 2u);
    // One pulse came from the settings button and one from the back button.
    EXPECT_EQ(list.w.Pulses(), (std::vector<std::int64_t>{50, 50}));
    EXPECT_TRUE(AdsManager::forceAdsPosition.empty()) << "no gate on the way back";
}

// A move that never reaches its end must not leave the list deaf to taps.
TEST(CarSelectScreen, AStoppedMoveEndsTheAnimationAndTapsWorkAgain) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing and get the
        // list as their argument.
        void (*stop)(CarList&);
        // False when the case destroys the picture, so the test does not read its place or sprite
        // afterwards.
        bool pictureLeft;
    };
    const Case cases[] = {
        {"every tween killed", [](CarList&) { engine::Tweens::KillAll(); }, true},
        {"the picture's tweens killed",
         [](CarList& l) { engine::Tweens::Kill(l.screen().rectTfCar.Get()); }, true},
        {"the picture destroyed",
         [](CarList& l) { l.w.engine.Destroy(&l.screen()._carImage.Get()->gameObject()); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The Tesla and the R8 are both unlocked in advance, so the taps below only select and do
        // not unlock anything.
        CarList list(kThreeCars, R"({"IsShowIntroView":true,"ListCarUnlocks":[6,7]})");
        ASSERT_TRUE(list.w.Tap(Tile(CarType::Tesla)));
        // Ten frames are about 0.17 s, well inside the 0.5 s way out, so the move is cut off while
        // the old car is still leaving.
        list.w.Frames(10);
        c.stop(list);
        // One more frame gives the screen the chance to notice that its move has stopped.
        list.w.Frames(1);
        EXPECT_FALSE(list.screen()._isPlayingAnim);
        EXPECT_FALSE(list.screen().IsPictureMoving());
        EXPECT_TRUE(list.w.log.Contains(engine::LogLevel::Warning, "stopped before its end"));
        if (c.pictureLeft) {
            // A stopped move is completed in one jump: the picture stands at rest and already
            // shows the Tesla, even though the old car had not yet left.
            EXPECT_EQ(list.picture(), CarSelectScreen::kRestPoint);
            EXPECT_EQ(list.screen()._carImage.Get()->sprite(), list.item(CarType::Tesla).Config().spriteCarReviewGarage);
        }
        ASSERT_TRUE(list.w.Tap(Tile(CarType::R8)));
        // The second click shows that the tap was accepted: an ignored tap makes no sound.
        EXPECT_EQ(list.Clicks(), 2u);
        EXPECT_EQ(list.selected(), &list.item(CarType::R8));
        // The new selection's animation must come to an end in all three cases, also in the one
        // where the picture no longer exists.
        list.Rest();
    }
}

// A drag that is infinite or not a number falls back to the usual overshoot point. The equality
// check also catches a NaN that leaks into the result, because NaN is never equal to anything.
TEST(CarSelectScreen, AnOvershootThatIsNotANumberUsesTheUsualOne) {
    CarList list(kThreeCars, R"({"IsShowIntroView":true})", false);
    const engine::Vector2 usual = list.screen().OvershootPoint();
    for (const float drag : {std::nanf(""), INFINITY, -INFINITY}) {
        list.screen().angularDrag = drag;
        EXPECT_EQ(list.screen().OvershootPoint(), usual) << drag;
    }
    // Zero is a valid drag and not a reason to fall back: the overshoot shrinks to nothing and the
    // point equals the rest point.
    list.screen().angularDrag = 0.f;
    EXPECT_EQ(list.screen().OvershootPoint(), CarSelectScreen::kRestPoint);
}

}  // namespace

// The real game scene: the home menu's car button and the car screen's back button both
// lead to the list, which holds a tile for every car of the shipped catalogue.
namespace {

// Goes through the real scene from the intro to the list, on to the garage and back from a drive.
// It covers what the small menu scene cannot: play with a garage present, and a drive whose back
// button returns to the list and not to the home menu.
TEST(CarSelectScreenInTheGame, TheHomeMenuAndTheDriveLeadToTheList) {
    CarWorld world;
    ASSERT_TRUE(world.input.Tap("IntroView/StartButton"));
    ASSERT_TRUE(world.input.Tap("HomeScreen/CarButton"));
    auto* list = UIManager::Instance().GetScreen<CarSelectScreen>();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->_isShowing);
    const auto cars = ConfigManager::Instance().GetConfig<CarConfigCollection>();
    // Fatal on a mismatch, because the loop below reads both lists with the same index. The tiles
    // must also follow the catalogue's order.
    ASSERT_EQ(list->_carItems.size(), cars->ListCars.size());
    for (std::size_t i = 0; i < cars->ListCars.size(); ++i)
        EXPECT_EQ(list->_carItems[i].Get()->Config().id, cars->ListCars[i].id) << i;
    ASSERT_NE(list->_currentSelectedCarItem.Get(), nullptr);

    // Play takes the selected car to the garage.
    ASSERT_TRUE(world.input.Tap("CarSelectScreen/PlayButton"));
    auto* garage = UIManager::Instance().GetScreen<CustomCarScreen>();
    ASSERT_NE(garage, nullptr);
    EXPECT_TRUE(garage->_isShowing);
    EXPECT_FALSE(list->_isShowing);
    // Checked before the config is read, as an empty optional must not be dereferenced.
    ASSERT_TRUE(garage->_currentCarConfig.has_value());
    EXPECT_EQ(garage->_currentCarConfig->id, list->_currentSelectedCarItem.Get()->Config().id);

    world.Drive(CarType::Camaro);
    EXPECT_FALSE(list->_isShowing);
    world.Tap("BackButton");
    EXPECT_TRUE(list->_isShowing);
    EXPECT_FALSE(world.Screen()._isShowing);
}

}  // namespace
