/*
 * Plays whole rides, from the start of a bike to the exit, and checks what each leaves behind in
 * the screens, the money, the sounds and the stored data. A ride's earnings are added to the money
 * in memory straight away but reach the preferences only when something saves, so several tests
 * count saves or search the stored text. Starting and ending follow a fixed order of steps, and
 * the expected save counts depend on it. The fixture adds access to the gameplay screen and a
 * helper that earns money.
 */
#include <gtest/gtest.h>

#include <limits>

#include "support/RideWorld.h"
#include "0_Game/Scripts/Gameplay/BikeSimScreenBackground.h"
#include "0_Game/Scripts/Views/BikeSimulator/BikeInfoView.h"
#include "0_Game/Scripts/Views/RefuelScreen.h"
#include "0_Game/Scripts/Views/BikeSimulator/GameplayView/BikeSimGameplayScreen.h"
#include "2_Toolkit/UI/UIManager.h"
#include "2_Toolkit/Utilities/WholeNumber.h"
#include "engine/audio/audio_manager.h"

namespace {

class RideSessionTest : public RideTest {
protected:
    BikeSimGameplayScreen& Screen() { return *UIManager::Instance().GetScreen<BikeSimGameplayScreen>(); }
    std::string Earnings() { return Screen()._moneyGetCountTMP.Get()->text(); }
    // Holds the throttle of a started bike for `frames` frames of the fixed clock.
    void Throttle(BikeController& bike, int frames) {
        StartEngine(bike);
        // The helper hides the base class function of the same name, so the qualified name is
        // needed to reach the bike's throttle control.
        RideTest::Throttle(bike).OnPointerDown(finger0);
        Step(frames);
        RideTest::Throttle(bike).OnPointerUp(finger0);
    }
};

}  // namespace

TEST_F(RideSessionTest, AStartShowsTheRideSilencesTheMusicAndSaves) {
    BikeController& bike = Ride();
    EXPECT_TRUE(Screen()._isShowing);
    EXPECT_EQ(Earnings(), "+0$");
    EXPECT_FLOAT_EQ(engine.Service<engine::AudioManager>().musicVolume(), 0.f);
    // The settings overlay saves as every screen is hidden; then the background is applied
    // and saved, and the ride's start saves.
    EXPECT_EQ(saves, 3);
    EXPECT_EQ(bike.Config()->Id, kExampleBike);
    EXPECT_EQ(Rides().GetCurrentBikeInfo(), bike.Config());
    // The money label is read only after a frame has run.
    Step();
    EXPECT_EQ(Screen()._currentMoneyTMP.Get()->text(), "2000");
}

TEST_F(RideSessionTest, ARideWithoutThrottleEarnsNothing) {
    BikeController& bike = Ride();
    StartEngine(bike);
    // The engine runs for all these frames, so it is the throttle and not the engine that brings
    // in money.
    Step(20);
    EXPECT_EQ(Earnings(), "+0$");
    EXPECT_FLOAT_EQ(DataManager::Instance().GetCurrentMoney(), 2000.f);
    // A scale of exactly 1 shows that the label was never punched.
    EXPECT_EQ(Screen()._moneyGetCountTMP.Get()->transform().LocalScale().x, 1.f);
}

TEST_F(RideSessionTest, EarningsPunchEveryFiveAndStartFromZeroEachRide) {
    BikeController& bike = Ride();
    // Each frame of throttle earns 5, so three frames give 15, and the last punch level ends at 15
    // too.
    Throttle(bike, 3);  // 15 money, a punch at 5, 10 and 15
    EXPECT_EQ(Earnings(), "+15$");
    EXPECT_FLOAT_EQ(Rides()._valueGoalToScale, 15.f);
    EXPECT_FLOAT_EQ(DataManager::Instance().GetCurrentMoney(), 2015.f) << "credited in memory at once";
    EXPECT_EQ(prefs.GetString("GAME_DATA", "").find("2015"), std::string::npos) << "but not yet saved";
    // The exit is what writes the money; the same text was absent from the preferences just
    // before.
    Rides().Exit();
    EXPECT_NE(prefs.GetString("GAME_DATA", "").find("\"Money\":2015"), std::string::npos);

    BikeController& second = Ride();
    EXPECT_EQ(Earnings(), "+0$");
    EXPECT_FLOAT_EQ(Rides()._valueGoalToScale, 0.f) << "the punch level starts over with the ride";
    Throttle(second, 1);
    EXPECT_FLOAT_EQ(Rides()._valueGoalToScale, 5.f) << "so the first punch comes at 5 again";
}

TEST_F(RideSessionTest, EndingARideTearsDownInOrderAndSaves) {
    BikeController& bike = Ride();
    // Two frames here and two below, at 5 each, bring the starting 2000 to the 2020 that is looked
    // for in the saved data.
    Throttle(bike, 2);
    RideTest::Throttle(bike).OnPointerDown(finger0);  // ended with the high sound running
    Step(2);
    // The Ref turns null when the bike is destroyed, so it can be tested after the exit where a
    // plain reference could not.
    engine::Ref<BikeController> gone = &bike;
    // Clearing just before the exit leaves only the sounds, pulses and saves of the ending itself
    // to be checked.
    Clear();
    Rides().Exit();
    EXPECT_FALSE(gone) << "the bike is removed";
    EXPECT_EQ(Rides().CurrentBike(), nullptr);
    auto& audio = engine.Service<engine::AudioManager>();
    EXPECT_EQ(audio.PlayingSoundCount(), 1) << "every sound stopped, then the click";
    EXPECT_EQ(sounds, (std::vector<std::string>{"click"}));
    EXPECT_EQ(pulses, (std::vector<int>{50}));
    EXPECT_FLOAT_EQ(audio.musicVolume(), 1.f);
    EXPECT_FALSE(Screen()._isShowing);
    EXPECT_EQ(saves, 3) << "the first ride's tutorial completion, the settings' hide, then the ride's end";
    EXPECT_NE(prefs.GetString("GAME_DATA", "").find("\"Money\":2020"), std::string::npos);
}

TEST_F(RideSessionTest, UnknownIdsRepeatedStartsAndEmptyExitsAreSafe) {
    // No bike has this id: one error is logged, and neither the screen nor the saved data is
    // touched.
    Rides().PlayBike(99);
    EXPECT_EQ(Rides().CurrentBike(), nullptr);
    EXPECT_FALSE(Screen()._isShowing);
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);

    Rides().Exit();  // no bike: its steps are skipped, the rest still runs
    // One save fewer than at the end of a first ride, because without a bike no tutorial is
    // completed.
    EXPECT_EQ(saves, 2) << "the settings' hide, then the ride's end";

    BikeController& first = Ride(0);
    engine::Ref<BikeController> firstRef = &first;
    StartEngine(first);
    // The first bike is still running when the second is asked for, so starting a ride has to end
    // the current one itself.
    BikeController& second = Ride(2);
    EXPECT_FALSE(firstRef) << "the first bike is ended before the second starts";
    EXPECT_EQ(second.Config()->Id, 2);
    EXPECT_TRUE(DataManager::Instance().GameData().IsCompleteTutorial);
    EXPECT_EQ(engine.FindObjectsOfType<BikeController>().size(), 1u);
}

TEST_F(RideSessionTest, TheSpecSheetFillsItsBarsFromTheRunningBike) {
    struct Case {
        int bike;
        std::string cc, fuel, power;
        float ccFill, fuelFill, powerFill;
    };
    // The bars are full at 1000 cc, 30 litres and 300 horsepower: 250 cc fills a quarter, while
    // 1250 cc is over the top and stays at 1.
    const Case cases[] = {{1, "250CC", "30L", "25HP", 0.25f, 1.f, 25.f / 300.f},
                          {3, "1250CC", "25L", "136HP", 1.f, 25.f / 30.f, 136.f / 300.f}};
    BikeInfoView& sheet = *UIManager::Instance().GetScreen<BikeInfoView>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bike);
        Ride(c.bike);
        Screen()._infoButton.Get()->onClick.Raise();
        EXPECT_TRUE(sheet._isShowing);
        EXPECT_EQ(sheet._bikeNameTMP.Get()->text(), Rides().GetCurrentBikeInfo()->BikeName);
        EXPECT_EQ(sheet._cylinderCapacityTMP.Get()->text(), c.cc);
        EXPECT_EQ(sheet._fuelCapacityTMP.Get()->text(), c.fuel);
        EXPECT_EQ(sheet._powerTMP.Get()->text(), c.power);
        // One step leaves the bar short of its target and two more complete it. In the second
        // round the sheet is opened again, so the growth has to restart.
        Step(1);
        EXPECT_LT(sheet._cylinderCapacityBar.Get()->fillAmount(), c.ccFill) << "the bars grow from empty";
        Step(2);
        EXPECT_FLOAT_EQ(sheet._cylinderCapacityBar.Get()->fillAmount(), c.ccFill);
        EXPECT_FLOAT_EQ(sheet._fuelCapacityBar.Get()->fillAmount(), c.fuelFill);
        EXPECT_FLOAT_EQ(sheet._powerBar.Get()->fillAmount(), c.powerFill);
        sheet.Ins_OnCloseButtonClick();
        EXPECT_FALSE(sheet._isShowing);
    }
}

TEST_F(RideSessionTest, ABackgroundChoiceShowsSavesAndMarksItsFrame) {
    Ride();
    BikeSimGameplayScreen& screen = Screen();
    screen.OnOpenChangeBackgroundPopupButtonClick();
    ChangeBackgroundPopup& popup = *screen._backgroundSelectPopup.Get();
    ASSERT_TRUE(popup.gameObject().activeSelf());
    ASSERT_GE(popup.ChangeBackgroundButtons().size(), 3u);
    ChangeBackgroundButton& choice = *popup.ChangeBackgroundButtons()[2].Get();
    // Reset after the ride has started and the popup has opened, so only saves caused by the
    // choice are counted.
    saves = 0;
    choice.OnClick();
    EXPECT_EQ(DataManager::Instance().GameData().CurrentBackgroundID, choice.ID());
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(screen._backgroundController.Get()->_backgroundImage.Get()->sprite()->name,
              "bg_mountain");
    // The chosen frame has full green and no red, while the first button's frame, which is not
    // chosen, has full red.
    EXPECT_EQ(choice._frameImage.Get()->color().g, 1.f);
    EXPECT_EQ(choice._frameImage.Get()->color().r, 0.f);
    EXPECT_EQ(popup.ChangeBackgroundButtons()[0].Get()->_frameImage.Get()->color().r, 1.f);
    choice.OnClick();  // the same one again still saves, and the popup stays open
    EXPECT_EQ(saves, 2);
    EXPECT_TRUE(popup.gameObject().activeSelf());
    Rides().Exit();
    EXPECT_FALSE(popup.gameObject().activeSelf());
    Ride();
    EXPECT_EQ(screen._backgroundController.Get()->CurrentBackgroundID(), choice.ID()) << "the next ride shows it";
}

TEST_F(RideSessionTest, AStaleBackgroundIdFallsBackToTheDefault) {
    // No background has the id 42. The ride shows background 0 instead, writes that id back to the
    // data and logs a single warning.
    DataManager::Instance().GameData().CurrentBackgroundID = 42;
    Ride();
    EXPECT_EQ(Screen()._backgroundController.Get()->CurrentBackgroundID(), 0);
    EXPECT_EQ(DataManager::Instance().GameData().CurrentBackgroundID, 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
}

TEST_F(RideSessionTest, HidingTheControlsLeavesTheShowButtonToBringThemBack) {
    BikeController& bike = Ride();
    BikeSimGameplayScreen& screen = Screen();
    screen._hideUIButton.Get()->onClick.Raise();
    EXPECT_FALSE(screen._topPanel.Get()->activeSelf());
    EXPECT_TRUE(screen._showUIButton.Get()->gameObject().activeSelf());
    // The fuel bar belongs to the bike and not to the screen, so hiding the controls has to reach
    // both objects.
    EXPECT_FALSE(bike._fuelBarPanel.Get()->activeSelf());
    screen._showUIButton.Get()->onClick.Raise();
    EXPECT_TRUE(screen._topPanel.Get()->activeSelf());
    EXPECT_FALSE(screen._showUIButton.Get()->gameObject().activeSelf());
    EXPECT_TRUE(bike._fuelBarPanel.Get()->activeSelf());
}

TEST_F(RideSessionTest, EndingWithTheRefuelPopupUpLeavesNoLiveRefill) {
    BikeController& bike = Ride();
    StartEngine(bike);
    RideTest::Throttle(bike).OnPointerDown(finger0);
    // So little fuel is left that one step with the throttle held brings up the refuel popup.
    bike.CurrentFuel = 0.1f;
    Step();
    RefuelScreen* popup = UIManager::Instance().GetScreen<RefuelScreen>();
    ASSERT_TRUE(popup->_isShowing);
    Rides().Exit();
    EXPECT_FALSE(popup->_isShowing);
    // The popup outlives the bike, so a listener left behind here would act on a destroyed object.
    popup->RefuseButtonClicked.Raise();  // the gone bike's refill is dropped, never run
    EXPECT_EQ(popup->RefuseButtonClicked.ListenerCount(), 0u);
}

TEST_F(RideSessionTest, WholeNumbersShowAnyStoredValue) {
    // Fractions are cut towards zero, and -0.5 shows no minus sign. Digits are those of the stored
    // float, so 1e30 prints the nearest value a float can hold. NaN becomes 0 and infinity becomes
    // the largest finite float.
    const std::pair<float, const char*> cases[] = {
        {0.f, "0"},          {2015.9f, "2015"}, {-0.5f, "0"}, {-2.f, "-2"}, {1e30f, "1000000015047466219876688855040"},
        {std::numeric_limits<float>::quiet_NaN(), "0"},
        {std::numeric_limits<float>::infinity(), "340282346638528859811704183484516925440"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(WholeNumberText(value), text) << value;
    DataManager::Instance().GameData().Money = 3e38f;
    Ride();
    Step();
    // The expected text comes from the same function, so this checks that the label uses it, even
    // for money close to the largest float.
    EXPECT_EQ(Screen()._currentMoneyTMP.Get()->text(), WholeNumberText(3e38f));
}
