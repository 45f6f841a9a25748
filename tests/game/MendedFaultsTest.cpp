// Every fault mended so far stays mended: one row a fault, each with a small world of its own.
// Faults that already have a strong test of their own are named at the bottom instead of
// being tested twice.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "0_Game/Scripts/GameManager/GameManager.h"
#include "0_Game/Scripts/GameManager/InitController.h"
#include "0_Game/Scripts/Gameplay/Bike/BikeController.h"
#include "0_Game/Scripts/Views/RefuelScreen.h"
#include "2_Toolkit/UI/ScreenActions.h"
#include "Scenes/OverlaysWorld.h"
#include "Scenes/StartupWorld.h"
#include "_FrameWork_Kelvo/3rd/3rd/Ads/AdsTestWorld.h"
#include "_FrameWork_Kelvo/3rd/3rd/Analytics/FirebaseManager.h"
#include "_FrameWork_Kelvo/3rd/3rd/Analytics/RemoteConfigControl.h"
#include "engine/services/remote_config/scripted_remote_config.h"

namespace {

using ads_test::World;
using ads_test::WorldOptions;

void NoMediationFill(World& w) {
    engine::LocalMediation::LoadScript noFill;
    noFill.error = engine::MediationErrorInfo{204, "no fill"};
    w.mediation->QueueLoad(engine::MediationAdKind::Interstitial, noFill);
}

void WithoutRemoteValues(World& w) { w.engine.Destroy(w.remote); }

int gRefills = 0;
void CountRefill() { ++gRefills; }

struct Case {
    const char* fault;
    std::function<void()> check;
};

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        // Empty continuations: each manager that takes one logs it and goes on with nothing.
        {"the interstitial gate given an empty continuation",
         [] {
             World w;
             w.Settle();
             w.ads->ShowAdUnit({}, "motor_sim");  // no first play yet: it would run at once
             EXPECT_TRUE(w.log.ContainsText("ShowAdUnit needs a continuation"));
         }},
        {"the fallback interstitial given an empty continuation",
         [] {
             World w(WorldOptions().MobileAdsDebug());
             w.Settle();
             w.mobile->ShowAdInter({});
             EXPECT_TRUE(w.log.ContainsText("ShowAdInter needs a continuation"));
         }},
        {"the app-open offer given an empty continuation",
         [] {
             World w;
             w.Settle();
             w.appOpenManager->ShowAdIfAvailable(false, {});
             EXPECT_TRUE(w.log.ContainsText("ShowAdIfAvailable needs a continuation"));
         }},
        {"the rewarded offer given an empty continuation",
         [] {
             World w(WorldOptions().AdsDebug());
             w.Settle();
             w.ads->ShowRewardVideo({}, "reward");
             EXPECT_TRUE(w.log.ContainsText("ShowRewardVideo needs a continuation"));
         }},

        // Missing holders and managers: the player always gets through.
        {"the gate with no mediation ad and no fallback manager",
         [] {
             World w(WorldOptions().Arrange(NoMediationFill));
             w.Settle();
             w.MarkFirstPlay();
             w.engine.Destroy(w.mobile);
             int runs = 0;
             w.ads->ShowAdUnit([&runs] { ++runs; }, "motor_sim");
             EXPECT_EQ(runs, 1);
         }},
        {"the gate's pacing with no remote values falls back to 25 s",
         [] {
             World w;
             w.Settle();
             WithoutRemoteValues(w);
             w.MarkFirstPlay();
             int runs = 0;
             w.ads->ShowAdUnit([&runs] { ++runs; }, "motor_sim");
             w.Frames(2);
             ASSERT_TRUE(w.mediation->CloseShownAd());
             w.Frames(1);
             EXPECT_EQ(runs, 1);
             w.Frames(24 * 60);
             EXPECT_FALSE(w.ads->doneAdsInterval);
             w.Frames(2 * 60);
             EXPECT_TRUE(w.ads->doneAdsInterval);
         }},
        {"the app-open offer with no remote values",
         [] {
             World w(WorldOptions().Arrange([](World& world) { world.appOpen->SetDefaultScript({}); }));
             w.Settle();
             ASSERT_TRUE(w.appOpenManager->IsAdAvailable());
             WithoutRemoteValues(w);
             int runs = 0;
             w.appOpenManager->ShowAdIfAvailable(true, [&runs] { ++runs; });
             EXPECT_EQ(runs, 1);
             w.Frames(2);
             EXPECT_FALSE(w.appOpen->IsAdOnScreen());
         }},
        {"the fallback interstitial's pacing with no remote values",
         [] {
             World w;
             w.Settle();
             WithoutRemoteValues(w);
             w.mobile->SetAdsInterval();
             w.Frames(26 * 60);
             EXPECT_TRUE(w.mobile->doneAdsInterval);
         }},
        {"a scene switch with no app-open manager",
         [] {
             World w;
             w.engine.scenes().Register("Next", [](engine::Engine& e) { e.CreateGameObject("NextSceneMarker"); });
             w.Settle();
             w.engine.Destroy(w.appOpenManager);
             engine::Task<> load = GameManager::Instance().LoadScene("Next", true);
             w.Frames(60);
             EXPECT_TRUE(load.IsSucceeded());
             EXPECT_EQ(w.engine.scenes().ActiveScene().name, "Next");
             EXPECT_TRUE(w.mobile->IsBannerShowing());
         }},
        {"the start-up with no remote-configuration holder loads for 6 s",
         [] {
             StartupWorld w;
             w.Boot();
             w.engine.Destroy(RemoteConfigControl::instance.Get());
             w.Frames(1);
             const InitController* controller = w.engine.FindObjectOfType<InitController>();
             ASSERT_NE(controller, nullptr);
             EXPECT_FLOAT_EQ(controller->InitTime(), 6.f);
         }},
        {"the remote-configuration start-up with no holder for its values",
         [] {
             engine::MemoryPreferences prefs;
             engine::ScopedPreferences prefsScope{prefs};
             engine::ScopedLogCapture log;
             engine::Engine e;
             engine::RemoteConfigService::Install<engine::ScriptedRemoteConfig>(e);
             auto* manager = e.CreateGameObject("Firebase")->AddComponent<FirebaseManager>();
             e.RunFrames(4, 1.f / 60.f);
             EXPECT_TRUE(manager->isInitialized);
             EXPECT_TRUE(log.ContainsText("No RemoteConfigControl exists"));
         }},
        {"a screen's shared steps with no ad managers",
         [] {
             World w;
             w.Settle();
             w.engine.Destroy(w.ads);
             w.engine.Destroy(w.mobile);
             int runs = 0;
             ScreenActions::ThroughGate([&runs] { ++runs; }, "motor_sim", "TestScreen");
             ScreenActions::MarkFirstPlay("TestScreen");
             ScreenActions::ReloadBanner("TestScreen");
             EXPECT_EQ(runs, 1);
             EXPECT_TRUE(w.log.ContainsText("TestScreen: no ads manager; going on without the gate"));
             EXPECT_TRUE(w.log.ContainsText("TestScreen: no ads manager to mark the first play"));
             EXPECT_TRUE(w.log.ContainsText("TestScreen: no mobile-ads manager; the banner is not reloaded"));
         }},

        // The pacing-skipping call while an interstitial is up goes on at once; the waiting
        // continuation keeps its place and runs when the ad closes.
        {"a pacing-skipping gate call while an interstitial is up",
         [] {
             World w;
             w.Settle();
             w.MarkFirstPlay();
             int first = 0;
             int second = 0;
             w.ads->ShowAdUnit([&first] { ++first; }, "motor_sim");
             w.ads->ShowAdUnit([&second] { ++second; }, "bike_select", {}, true);
             EXPECT_EQ(first, 0);
             EXPECT_EQ(second, 1);
             w.Frames(2);
             ASSERT_TRUE(w.mediation->CloseShownAd());
             w.Frames(3);
             EXPECT_EQ(first, 1);
             EXPECT_EQ(second, 1);
         }},

        {"the refuel popup set up twice",
         [] {
             overlays_test::OverlaysWorld w;
             w.prefs.SetInt("done_rate", 0);  // keep the rate-us popup off the button
             auto& refuel = w.Screen<RefuelScreen>();
             refuel.Init();
             gRefills = 0;
             refuel.RefuseButtonClicked.AddListener(&CountRefill);
             refuel.Show();
             ASSERT_TRUE(w.Tap("RefuelScreen/Panel/RefuelButton"));
             EXPECT_EQ(gRefills, 1);
         }},
        {"a bike asked for a state it has none for",
         [] {
             engine::ScopedLogCapture log;
             engine::Engine e;
             auto* bike = e.CreateGameObject("Bike")->AddComponent<BikeController>();
             bike->ChangeBikeState(BikeStateKey::Brake);
             EXPECT_EQ(bike->CurrentState(), BikeStateKey::Stop);
             EXPECT_TRUE(log.ContainsText("no Brake state on this bike"));
         }},
    };
    return cases;
}

TEST(MendedFaults, NoneComesBack) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.fault);
        EXPECT_NO_THROW(c.check());
    }
}

// Mended faults whose own tests already pin them:
// - a scene load that fails: GameManagerLoadScene.UnknownSceneEndsTheTaskWithItsError
// - a throwing continuation: AdsManagerGate.ContinuationThatThrowsStillRunsOnceAndPacingRestarts,
//   AppOpenAdTest.AThrowingContinuationStillLetsTheNextAdLoad
// - a destroyed or repeated screen entry: ScreenFrameworkTest.DuplicateKeyStopsRegistrationAndShowsNothing,
//   ScreenFrameworkTest.DestroyedEntryStopsRegistrationAndShowsNothing,
//   ScreenFrameworkTest.CloseAllViewsGoesOnPastADestroyedEntry
// - process-wide values at a restart: ProcessState.ARestartBringsEveryProcessWideValueBack
// - a fetch without network: RemoteConfigStartupTest.OfflineFirstLaunchGivesOneSixAndTwentyFive
// - answers for destroyed managers: RemoteConfigStartupTest.AnAnswerForADestroyedManagerIsDropped,
//   GDPRManagerTest.AnswersForADestroyedManagerAreDropped, StandInClock.AStandInsAnswersAreDroppedWithIt
// - a destroyed manager read as alive: AnalyticsManagerTest.ASecondManagerDestroysItsOwnObject
// - clocks that stall after long play: Clocks.StayExactAfterWeeksAndPhysicsKeepsStepping,
//   Clocks.ATinyPhysicsStepCannotStallAFrame
// - preferences lost to one bad value: PreferencesTest.UndecodableValuesCostOnlyTheirOwnKeys,
//   PreferencesTest.BadEntriesAreDroppedByKeyWhileGoodOnesStay,
//   SavedRecordTest.UnreadableRecordIsKeptAsideAndANewGameStarts
// - bad command lines and script lines, a second copy on a data folder, the events file on a
//   store file or a full device: ScriptedRun.BadInputRefused, ScriptedRun.Errors,
//   ScriptedRun.EventsFileIsEvidence; a half-installed copy: ScriptedRun.InstalledCopy
// - rate-us taps during a fill and failed reviews: RateUsScreen.TapsDuringAFillChangeNothingSoOneShowingAsksForOneReview,
//   RateUsScreen.EveryWayTheReviewFailsOpensTheStorePageOnce, RateUsScreen.ATapBesideThePanelBringsTheCloseButtonWhichHides
// - the refuel popup without rate-us or ad managers: RefuelScreen.MissingRateUsOrAdManagersAreLoggedAndTheRefillStillHappens
// - bad bike, background, car, sound and notification data: BikeCatalogueTest.ABadBikeRefusesTheStartNamingTheField,
//   BikeCatalogueTest.ATemplateMissingAStateIsRefused, BikeCatalogueTest.BikeIdsRunFromZeroOnePerBike,
//   BikeCatalogueTest.BackgroundsNeedTheDefaultAndDistinctIds, CarStatsConfigTest.BadNumbersAreRefusedNamingTheField,
//   SoundCatalogue.BadRecordsAreRefusedNamingTheField, SoundCatalogue.BoardSoundSharedWithAnotherUseIsRefused,
//   NotificationConfigTest.AnEntryWithoutItsChannelTextsIsRefused, ConfigCatalogueTest.ABadFileOrFieldNamesBoth
// - a stale background, odd stored values, whole numbers: RideSessionTest.AStaleBackgroundIdFallsBackToTheDefault,
//   BikeSelectScreen.ASavedRecordWithOddOrMissingValuesDoesNotBreakTheShop, RideSessionTest.WholeNumbersShowAnyStoredValue,
//   HomeScreen.ALargestStoredCountStaysAndOffersNothing, NotificationManagerTest.StoredValuesOfAnotherKindCountAsNeverStored
// - rides and drives started, ended and repeated: RideSessionTest.UnknownIdsRepeatedStartsAndEmptyExitsAreSafe,
//   RideSessionTest.EarningsPunchEveryFiveAndStartFromZeroEachRide, BikePartsTest.AnExhaustWithoutBeatsGivesNoSparksAndOneLogLine,
//   CarControllerTest.LeavingTheScreenStopsTheCarAndClosingTwiceIsHarmless,
//   CarControllerSetUp.ADriveBeforeTheFirstFrameSetsUpAndMissingPiecesAreErrorLines, CarScreen.AnUnknownCarStartsNoDrive
// - a second purchase tap, mode buttons without their screen: BikeSelectScreen.ASecondBuyOfTheSameBikeTakesNothing,
//   HomeScreen.ModeButtonsOpenTheirScreenOrLogAndStay
// - unusable wheel numbers, two fingers on the wheel: CarSteeringLimits.UnusableValuesAreMadeSafe,
//   CarPartsTest.TheFirstFingerOwnsTheWheelUntilItLifts; the siren shown twice: PoliceOverlay.BlueThenRedEveryTenthOfASecondUntilClosed
// - native-ad loaders without targets or destroyed, a malformed unit: NativeAdsLoaderTest.MissingTargetsAndDestroyedLoadersStayQuiet,
//   NativeAdsLoaderTest.AMalformedUnitIsReportedByKeyAndRetriedForever
// - reminders from one clock reading, without texts: NotificationManagerTest.OneClockReadingEvenWhenTheClockMovesBetweenReadings,
//   NotificationManagerTest.NoTextsOrNoPlatformStoreTheMonthAndScheduleNothing,
//   LocalNotificationsTest.RegistersValidChannelsOnceAndSchedulesOnlyOnThem,
//   LocalNotificationsTest.TheSettingsNameAFileOfItsOwnInTheDataFolder
// - garage cars without a model or its Car3D, repaints with no car on show, the garage shown
//   twice: GarageModels.MissingModelsAndPaintingNothingAreLoggedNotFatal, Garage.AHiddenGarageListensToNothing
// - a held scene load whose routine ends early (the queue stuck behind it):
//   GameManagerLoadScene.AHeldLoadThatEndsEarlyLetsLaterLoadsRun
// - DeleteDirectory aborted by a permission change or one denied entry, a missing folder not
//   reported as such: FileUtilsTest.DeleteDirectoryTable
// - null or empty required references, whole numbers read wrong, a missing catalogue file, the
//   refusal printed twice: ConfigCatalogueTest.EveryReferenceACarUsesIsRequired,
//   ConfigCatalogueTest.NumbersAsWholeNumbersAndFloats, BikeCatalogueTest.ABadBikeRefusesTheStartNamingTheField,
//   ScriptedRun.InstalledCopy
// - a test that crashes when its assets are missing: MissingAssets.engine_tests, MissingAssets.game_tests,
//   MissingAssets.presenter_tests

}  // namespace
