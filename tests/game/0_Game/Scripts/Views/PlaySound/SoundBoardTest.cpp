/*
 * Drives the sound board's category, list and player pages in a SoundBoardWorld and checks which
 * clips start, when they start and what each page shows. A test builds its own world, usually
 * opens a page with Show, raises button or dropdown events directly and runs the scene with Frames
 * in steps of 0.25 s. It then reads the recorded starts, the pages' state or the order of a scroll
 * area's children. Starts are returned as a copy, so they have to be fetched again after each
 * action that may play something.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "0_Game/Scripts/Views/PlaySound/PlaySoundModeSelect/PlaySoundModeSelectItem.h"
#include "0_Game/Scripts/Views/PlaySound/SoundBoardWorld.h"
#include "engine/tweens/tweens.h"

namespace {

using Strings = std::vector<std::string>;

// at() throws for an index past the end, so a pool that is too small fails the test instead of
// reading outside the vector.
PlaySoundItem* Row(const std::vector<engine::Ref<PlaySoundItem>>& pool, std::size_t i) { return pool.at(i).Get(); }

// Raises the button's event directly, without pointer input, so it makes no difference what lies
// over the button on the screen.
void Click(const engine::Ref<engine::Button>& button) { button.Get()->onClick.Raise(); }

// With a pause chosen, the page times the repeats itself: it waits, plays the clip once, then
// waits again from the clip's end. One round is 30 s of pause plus 2 s of clip, or 32 s.
TEST(SoundBoard, PausedRepeatPlaysAfterThePauseAndEachClip) {
    SoundBoardWorld w({1}, 2.f);
    w.player->Show(PlaySoundModeType::Drift, 0);
    w.player->_timeDropDown.Get()->SetValue(2);  // 30 s
    EXPECT_TRUE(w.player->IsLoopOn());
    // Expected times are measured from the tap, because the clock has already run while the world
    // was set up.
    const float tapped = w.engine.time().unscaledTime;
    Click(w.player->_playSoundButton);
    EXPECT_TRUE(w.Starts("s0_0").empty()) << "the first play waits for the pause";
    w.Frames(400, 0.25f);  // 100 s
    const auto starts = w.Starts("s0_0");
    // Starts fall at 30, 30 + 32 = 62 and 62 + 32 = 94 s. The next would be at 126 s, beyond the
    // 100 s that were run, so exactly three are expected.
    ASSERT_EQ(starts.size(), 3u);
    const float expected[] = {30.f, 62.f, 94.f};
    for (int i = 0; i < 3; ++i) {
        // A start can only happen on a frame, so it may come up to one 0.25 s step late; the extra
        // 0.01 allows for rounding.
        EXPECT_NEAR(starts[i].time - tapped, expected[i], 0.26f) << "play " << i;
        // The source itself must not loop, or the clip would run on through the pause.
        EXPECT_FALSE(starts[i].loop);
    }
    // After the third clip ends at 96 s the page is already waiting for the fourth play.
    EXPECT_TRUE(w.player->IsPlayPending());
    EXPECT_GT(w.player->SecondsUntilNextPlay(), 0.f);
}

// Entry n of the dropdown means a pause of n * 15 s, and every entry but the first also turns the
// loop on. Each case starts with a play pending, to show that a new choice cancels it.
TEST(SoundBoard, DropdownChoosesPauseAndLoopAndStopsWhatPlays) {
    struct Case {
        int index;
        float delay;
        bool loop;
    };
    for (const Case c : {Case{0, 0.f, false}, Case{1, 15.f, true}, Case{2, 30.f, true}, Case{3, 45.f, true},
                         Case{4, 60.f, true}}) {
        SoundBoardWorld w({1});
        w.player->Show(PlaySoundModeType::Drift, 0);
        w.player->_timeDropDown.Get()->SetValue(1);
        Click(w.player->_playSoundButton);  // a first play pending
        ASSERT_TRUE(w.player->IsPlayPending());
        // Earlier actions may have clicked too, so the count is taken here and only the increase
        // is compared.
        const auto clicks = w.Starts("click").size();
        // Puts the dropdown on some other entry without telling the page, so that the SetValue
        // below is a real change in every case. It already stands at 1, so only case 1 needs to be
        // moved away, to 2.
        w.player->_timeDropDown.Get()->SetValueWithoutNotify(c.index == 1 ? 2 : 1);
        w.player->_timeDropDown.Get()->SetValue(c.index);
        EXPECT_FALSE(w.player->IsPlayPending()) << c.index;
        EXPECT_FLOAT_EQ(w.player->DelayLength(), c.delay) << c.index;
        EXPECT_EQ(w.player->IsLoopOn(), c.loop) << c.index;
        EXPECT_EQ(w.player->_loopSwitch.Get()->IsOn(), c.loop) << c.index;
        // One choice gives one click sound, although it also moves the loop switch.
        EXPECT_EQ(w.Starts("click").size(), clicks + 1) << c.index;
        // 25 s is longer than the 15 s wait that was pending, so that play would have been heard
        // by now if the choice had not cancelled it.
        w.Frames(100, 0.25f);
        EXPECT_TRUE(w.Starts("s0_0").empty()) << "nothing plays until play is tapped again";
    }
}

// A freshly shown page has no pause and the loop on, so play starts at once and the source does
// the looping.
TEST(SoundBoard, LoopWithoutPauseLoopsAndTheSwitchStopsIt) {
    SoundBoardWorld w({1});
    w.player->Show(PlaySoundModeType::Drift, 0);
    Click(w.player->_playSoundButton);
    auto starts = w.Starts("s0_0");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_TRUE(starts[0].loop);
    // Held here so that the same sound can still be asked about after the switch has stopped it.
    const engine::SoundAssetPtr sound = w.player->CurrentPlayingSound();
    w.player->_loopSwitch.Get()->onClick.Raise();
    EXPECT_FALSE(w.player->IsLoopOn());
    EXPECT_FALSE(w.audio().IsPlaying(sound));
    EXPECT_EQ(sound->loopMode, engine::SoundLoopMode::Once) << "the shared asset is left as it was";
    Click(w.player->_playSoundButton);
    starts = w.Starts("s0_0");
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_FALSE(starts[1].loop) << "loop off plays once, at once";
}

// Selection goes by the sound's Id. An Id that matches no row leaves nothing selected, and the
// page must still open and take taps.
TEST(SoundBoard, PlayerPageSelectsByIdAndSurvivesAnUnknownOne) {
    SoundBoardWorld w({3});
    w.player->Show(PlaySoundModeType::Drift, 2);
    ASSERT_NE(w.player->CurrentItemSelected(), nullptr);
    EXPECT_EQ(w.player->CurrentItemSelected()->Config()->Id, 2);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(Row(w.player->ItemPool(), i)->_selectedImage.Get()->gameObject().activeSelf(), i == 2);
    w.player->Hide();

    w.player->Show(PlaySoundModeType::Drift, 99);
    EXPECT_EQ(w.player->CurrentItemSelected(), nullptr);
    Click(w.player->_playSoundButton);
    // No clip name is given, so this count takes in the button's click sound as well as the board
    // sounds.
    EXPECT_EQ(w.recorder->Starts().size(), 0u) << "no selected sound: play plays nothing";
    EXPECT_FALSE(w.player->_tutorialHand.Get()->activeSelf());
}

// Showing a page moves its ad items: one after every second filled row, and those left over at the
// end. With 5 sounds, ads follow rows 2 and 4; the list has one ad left for the end, the player
// page four.
TEST(SoundBoard, NativeSlotsSitBetweenRows) {
    struct Case {
        int sounds;
        Strings list;    // the sound list's shown children
        Strings player;  // the player page's shown children
    };
    // The list made 12 rows and 3 ad items at start (after rows 3, 6 and 9); the player page
    // 12 rows and 6 ad items, all after the rows. Every ad item shows with its page.
    const Case cases[] = {
        {0, {"ad", "ad", "ad"}, {"ad", "ad", "ad", "ad", "ad", "ad"}},
        {2, {"s0_0", "s0_1", "ad", "ad", "ad"}, {"s0_0", "s0_1", "ad", "ad", "ad", "ad", "ad", "ad"}},
        {5,
         {"s0_0", "s0_1", "ad", "s0_2", "s0_3", "ad", "s0_4", "ad"},
         {"s0_0", "s0_1", "ad", "s0_2", "s0_3", "ad", "s0_4", "ad", "ad", "ad", "ad"}},
    };
    for (const Case& c : cases) {
        // The list and the player page share one world, so the list is hidden before the player
        // page is shown.
        SoundBoardWorld w({c.sounds});
        w.list->Show(PlaySoundModeType::Drift);
        EXPECT_EQ(SoundBoardWorld::Children(w.list->_itemScrollRect.Get()), c.list) << c.sounds;
        w.list->Hide();
        w.player->Show(PlaySoundModeType::Drift, 0);
        EXPECT_EQ(SoundBoardWorld::Children(w.player->_itemScrollRect.Get()), c.player) << c.sounds;
    }
}

// Rows 0 to 11 exist from the start at kInitialRowScale. 14 sounds need two more, which are made
// on demand and keep scale 1, so the change falls between indexes 11 and 12.
TEST(SoundBoard, ListGrowsItsPoolAtTheTemplatesScale) {
    SoundBoardWorld w({14});
    w.list->Show(PlaySoundModeType::Drift);
    ASSERT_EQ(w.list->ItemPool().size(), 14u);
    EXPECT_FLOAT_EQ(Row(w.list->ItemPool(), 11)->transform().LocalScale().x, PlaySoundBikeSelectView::kInitialRowScale);
    EXPECT_FLOAT_EQ(Row(w.list->ItemPool(), 12)->transform().LocalScale().x, 1.f);
    w.list->Hide();
    w.list->Show(PlaySoundModeType::Drift);
    EXPECT_EQ(w.list->ItemPool().size(), 14u) << "rows are reused";
}

// An ad follows the second and the fourth card, but not the sixth: seven categories give two ads.
// The last of the seven has no sounds and still gets its card.
TEST(SoundBoard, CategoryPageHasACardPerCategoryWithAdsBetween) {
    struct Case {
        std::vector<int> categories;
        Strings children;
    };
    const Case cases[] = {
        {{2}, {"card"}},
        {{2, 2}, {"card", "card", "ad"}},
        {{1, 1, 1, 1, 1, 1, 0}, {"card", "card", "ad", "card", "card", "ad", "card", "card", "card"}},
    };
    for (const Case& c : cases) {
        SoundBoardWorld w(c.categories);
        // Passing false counts inactive children too, as this test never shows the page.
        EXPECT_EQ(SoundBoardWorld::Children(w.categories->_itemsScrollRect.Get(), false), c.children);
    }
    SoundBoardWorld w({1, 0});
    EXPECT_TRUE(w.categories->Items().at(0).Get()->_bikeImage.Get()->gameObject().activeSelf());
    EXPECT_FALSE(w.categories->Items().at(1).Get()->_bikeImage.Get()->gameObject().activeSelf())
        << "a category without sounds has no picture";
}

// Walks from the categories to the list, to the player and back again. forceAdsPosition keeps only
// the latest placement, so each one is checked right after the click that sets it.
TEST(SoundBoard, PagesLeadToEachOtherThroughTheirPlacements) {
    SoundBoardWorld w({3, 2});
    w.prefs.SetInt("NoAds", 1);  // once the first play is marked, an interstitial could take a step
    w.categories->Show();
    // Card 1 belongs to the second category, Crash, so row 1 of the list it opens is the sound
    // s1_1.
    auto& card = *w.categories->Items().at(1).Get();
    Click(card._moreButton);
    EXPECT_EQ(AdsManager::forceAdsPosition, "see_more");
    EXPECT_TRUE(w.list->_isShowing);
    EXPECT_FALSE(w.categories->_isShowing);
    EXPECT_EQ(w.list->CurrentMode(), PlaySoundModeType::Crash);

    Click(Row(w.list->ItemPool(), 1)->_playButton);
    EXPECT_EQ(AdsManager::forceAdsPosition, "play_engine");
    EXPECT_TRUE(w.ads->IsDone()) << "a sound row marks the first play";
    EXPECT_FALSE(w.list->_isShowing);
    ASSERT_TRUE(w.player->_isShowing);
    EXPECT_EQ(w.player->CurrentItemSelected()->Config()->BikeName, "s1_1");
    // The player page silences the music while it shows; the way back must restore it to 1.
    EXPECT_FLOAT_EQ(w.audio().musicVolume(), 0.f);

    Click(w.player->_playSoundButton);
    // Taken while the sound plays, so that it can be checked again once the page is hidden.
    const engine::SoundAssetPtr playing = w.player->CurrentPlayingSound();
    ASSERT_TRUE(w.audio().IsPlaying(playing));
    Click(w.player->_backButton);
    EXPECT_EQ(AdsManager::forceAdsPosition, "back_ingame_engine");
    EXPECT_FLOAT_EQ(w.audio().musicVolume(), 1.f);
    EXPECT_FALSE(w.player->_isShowing);
    EXPECT_TRUE(w.list->_isShowing);
    EXPECT_FALSE(w.audio().IsPlaying(playing)) << "the page stops its sound as it hides";

    Click(w.list->_backButton);
    EXPECT_EQ(AdsManager::forceAdsPosition, "back_see_more");
    EXPECT_TRUE(w.categories->_isShowing);
    Click(w.categories->_backButton);
    EXPECT_EQ(AdsManager::forceAdsPosition, "back_engine");
    EXPECT_FALSE(w.categories->_isShowing);
}

// Hiding a page must cancel its pending play, switch off its rows and ads and drop its listeners
// on the rows, since the pooled rows outlive the hide.
TEST(SoundBoard, HiddenPagesLeaveNothingPlayingOrListening) {
    SoundBoardWorld w({3});
    w.player->Show(PlaySoundModeType::Drift, 0);
    w.player->_timeDropDown.Get()->SetValue(1);
    Click(w.player->_playSoundButton);
    w.player->Hide();
    EXPECT_FALSE(w.player->IsPlayPending());
    for (const auto& row : w.player->ItemPool()) EXPECT_FALSE(row.Get()->gameObject().activeSelf());
    for (const auto& ad : w.player->NativePool()) EXPECT_FALSE(ad.Get()->activeSelf());
    // Raises the row's own event, which works on an inactive row too; a listener left behind would
    // select the row.
    Row(w.player->ItemPool(), 1)->Clicked.Raise(Row(w.player->ItemPool(), 1));
    EXPECT_EQ(w.player->CurrentItemSelected(), nullptr) << "no listener is left on the rows";
    // 50 s is well past the 15 s wait that was pending at the hide.
    w.Frames(200, 0.25f);
    EXPECT_EQ(w.recorder->Starts("s0_0").size(), 0u);

    w.list->Show(PlaySoundModeType::Drift);
    w.list->Hide();
    // A listener left by the list would open the player page here.
    Row(w.list->ItemPool(), 0)->Clicked.Raise(Row(w.list->ItemPool(), 0));
    EXPECT_FALSE(w.player->_isShowing);
}

// A second tap replaces the pending wait instead of adding another. Taps at 0 and 10 s with a 15 s
// pause give one start at 25 s: none by 20 s, one by 26 s. The next would come at 25 + 1 + 15 = 41
// s.
TEST(SoundBoard, PlayDuringAPendingRepeatRestartsTheWait) {
    SoundBoardWorld w({1}, 1.f);
    w.player->Show(PlaySoundModeType::Drift, 0);
    w.player->_timeDropDown.Get()->SetValue(1);  // 15 s
    Click(w.player->_playSoundButton);
    w.Frames(40, 0.25f);  // 10 s
    Click(w.player->_playSoundButton);
    w.Frames(40, 0.25f);  // 20 s: the first wait would have ended at 15
    EXPECT_TRUE(w.Starts("s0_0").empty());
    w.Frames(24, 0.25f);  // 26 s
    EXPECT_EQ(w.Starts("s0_0").size(), 1u);
}

}  // namespace
