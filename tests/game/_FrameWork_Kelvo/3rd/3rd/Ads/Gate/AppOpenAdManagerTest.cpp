#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "_FrameWork_Kelvo/3rd/3rd/Ads/Gate/AppOpenAdManager.h"
#include "_FrameWork_Kelvo/3rd/3rd/Analytics/RemoteConfigControl.h"
#include "_FrameWork_Kelvo/KelvoTestFixture.h"
#include "engine/core/main_thread_queue.h"

namespace {

// 122 frames and two spare ones, 124 in all, so a wait of this length ends after the ad has closed
// itself.
constexpr int kTwoSeconds = 2 * 61 + 2;  // the stand-in's auto-close time, in frames

class AppOpenAdTest : public KelvoTest {
protected:
    // The kept object with the remote values and the manager (which starts loading).
    void MakeManager(bool debug = false) {
        engine::GameObject* kept = engine.CreateGameObject("Ads");
        remoteValues = kept->AddComponent<RemoteConfigControl>();
        manager = kept->AddComponent<AppOpenAdManager>();
        // Set after AddComponent has returned but before any frame runs, so the first offer
        // already sees it.
        manager->isDebug = debug;
    }
    // Counts the runs instead of setting a flag, so that a continuation run twice shows up as 2.
    void Offer(bool canShow = true) {
        manager->ShowAdIfAvailable(canShow, [this] { ++continued; });
    }

    RemoteConfigControl* remoteValues = nullptr;
    AppOpenAdManager* manager = nullptr;
    int continued = 0;
};

struct OfferCase {
    const char* name;
    void (*arrange)(engine::StandInAppOpenAds&);  // before the manager exists
    bool debug;
    bool canShow;
    int appOpenAds;
    // 1 when the offer is refused and the continuation runs inside the call; 0 when an ad goes up
    // and the continuation waits for one of its events.
    int continuedAtOnce;  // right after the offer
    // Attempts to show, so an ad that fails to present still counts as 1.
    int shows;
};

class AppOpenOfferTest : public AppOpenAdTest, public ::testing::WithParamInterface<OfferCase> {};

// An ad without a paid event leaves only its closing, or a failure to present, to run the
// continuation.
engine::AppOpenAdScript Unpaid() {
    engine::AppOpenAdScript script;
    script.paid = false;
    return script;
}

std::string CaseName(const ::testing::TestParamInfo<OfferCase>& param) { return param.param.name; }

}  // namespace

TEST_P(AppOpenOfferTest, TheContinuationRunsExactlyOnce) {
    const OfferCase& c = GetParam();
    if (c.arrange) c.arrange(ads);
    MakeManager(c.debug);
    // Can only be set once MakeManager has created the component; the load already under way
    // doesn't depend on it here, as the offer is what gets refused.
    remoteValues->appOpenAds = c.appOpenAds;
    Frames(2);  // the first load answers
    Offer(c.canShow);
    EXPECT_EQ(continued, c.continuedAtOnce);
    // 248 frames outlast the automatic close. In PaidFirst the paid event has run the continuation
    // by then, and the close that follows must leave the count at 1.
    Frames(kTwoSeconds * 2);
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(ads.ShowCount(), c.shows);
    EXPECT_FALSE(ads.IsAdOnScreen());
}

// The first three cases put an ad up and reach the continuation by its closing, a failed
// presentation and a paid event. The other four are refused at the offer, so they expect one run
// at once and no show.
INSTANTIATE_TEST_SUITE_P(
    Offers, AppOpenOfferTest,
    ::testing::Values(
        OfferCase{"ShownAndDismissed", [](engine::StandInAppOpenAds& standIn) { standIn.SetDefaultScript(Unpaid()); }, false, true, 1, 0, 1},
        OfferCase{"FailedToPresent",
                  [](engine::StandInAppOpenAds& standIn) {
                      engine::AppOpenAdScript broken;
                      broken.presentError = "no surface";
                      standIn.QueueLoad(broken);
                  },
                  false, true, 1, 0, 1},
        OfferCase{"PaidFirst", nullptr, false, true, 1, 0, 1},
        OfferCase{"NoAdLoaded", [](engine::StandInAppOpenAds& standIn) { standIn.SetDefaultScript(engine::AppOpenAdScript::NoFill()); },
                  false, true, 1, 1, 0},
        OfferCase{"SwitchedOffRemotely", nullptr, false, true, 0, 1, 0},
        OfferCase{"DebugMode", nullptr, true, true, 1, 1, 0},
        OfferCase{"CallerDisallows", nullptr, false, false, 1, 1, 0}),
    CaseName);

TEST_F(AppOpenAdTest, APaidEventRunsTheContinuationWhileTheAdIsStillUp) {
    MakeManager();
    Frames(2);
    // Only starts the show: the continuation hasn't run when the call returns.
    Offer();
    EXPECT_EQ(continued, 0);
    Frames(1);  // presented at the frame's start; the queue runs the posted jobs later in it
    EXPECT_EQ(continued, 1);
    EXPECT_TRUE(ads.IsAdOnScreen());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Displayed app open ad"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Recorded ad impression"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Received paid event. (currency: USD, value: 0"));
    ads.CloseAdOnScreen();
    // Time for the closed job to run, the second load to go out and its ad to arrive, which makes
    // the manager ready again.
    Frames(3);
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(ads.LoadCount(), 2);  // the closed job loads the next ad
    EXPECT_TRUE(manager->IsAdAvailable());
}

// The SDK may raise events on a thread of its own, so a handler must not run game code there. The
// paid event is raised by hand from a second thread to prove that it leaves one job in the queue
// and nothing else.
TEST_F(AppOpenAdTest, HandlersOnlyPostTheirWorkToTheMainThread) {
    ads.SetDefaultScript(Unpaid());
    MakeManager();
    Frames(2);
    Offer();
    // Lets the jobs posted by the presentation run first, so that the single pending job below can
    // only come from the paid event.
    Frames(2);
    std::thread sdk([&] { ads.LastShownAd()->RaisePaid({120, "USD"}); });
    // Joining before the checks means the handler has finished and the counter is read without a
    // race.
    sdk.join();
    EXPECT_EQ(continued, 0);
    EXPECT_EQ(engine::MainThreadQueue::Instance().PendingCount(), 1u);
    Frames(1);
    EXPECT_EQ(continued, 1);
}

TEST_F(AppOpenAdTest, ThreeFailedLoadsAndThenSilence) {
    ads.SetDefaultScript(engine::AppOpenAdScript::NoFill("No fill."));
    MakeManager();
    // Leaves room for further attempts, so a count of three shows that the manager has given up
    // and isn't merely waiting for its next frame.
    Frames(200);
    EXPECT_EQ(ads.LoadCount(), 3);
    int failures = 0;
    for (const auto& entry : log.Entries())
        if (entry.level == engine::LogLevel::Error && entry.text == "======Failed to load the ad. (reason: No fill.)")
            ++failures;
    EXPECT_EQ(failures, 3);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 6u);  // three loading lines, three failures
    EXPECT_FALSE(manager->IsAdAvailable());
}

TEST_F(AppOpenAdTest, AReturnToTheAppShowsAnAdOnlyWhenNothingHoldsItBack) {
    struct Case {
        bool configResumeApp, resumeFromAds, isStart;
        int shows;
    };
    // The first case lets the ad through; each of the others changes one flag from it, so each
    // flag is shown to hold the ad back by itself.
    const Case cases[] = {
        {true, false, false, 1}, {false, false, false, 0}, {true, true, false, 0}, {true, false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.configResumeApp << c.resumeFromAds << c.isStart);
        engine::Engine run;  // a fresh app for each case
        auto& runAds = engine::AppOpenAdService::Install<engine::StandInAppOpenAds>(run);
        engine::GameObject* kept = run.CreateGameObject("Ads");
        kept->AddComponent<RemoteConfigControl>();
        AppOpenAdManager* aoa = kept->AddComponent<AppOpenAdManager>();
        // The first load has to be answered before the pause, or no ad would be ready to show.
        run.RunFrames(2, 1.f / 61.f);
        AppOpenAdManager::ConfigResumeApp = c.configResumeApp;
        AppOpenAdManager::ResumeFromAds = c.resumeFromAds;
        aoa->isStart = c.isStart;
        run.SetApplicationPaused(true);
        EXPECT_EQ(runAds.ShowCount(), 0);  // pauses are ignored
        run.SetApplicationPaused(false);
        run.RunFrames(2, 1.f / 61.f);
        EXPECT_EQ(runAds.ShowCount(), c.shows);
        EXPECT_EQ(runAds.IsAdOnScreen(), c.shows == 1);
        // Static flags outlive this case's engine, so they are put back for the next case and the
        // tests after it.
        AppOpenAdManager::ConfigResumeApp = true;
        AppOpenAdManager::ResumeFromAds = false;
    }
}

TEST_F(AppOpenAdTest, ComingBackFromAnOwnFullScreenAdShowsNoAppOpenAd) {
    MakeManager();
    // While isStart is true a return shows no ad, so it is cleared to leave ResumeFromAds as the
    // one thing holding the ad back.
    manager->isStart = false;
    Frames(2);
    // Another manager's interstitial: it sets the flag, and its closed work clears it
    // through the queue, after the app has resumed.
    AppOpenAdManager::ResumeFromAds = true;
    engine::FullScreenAdStage& stage = engine::FullScreenAdStage::Of(engine);
    stage.Present("interstitial", [] {
        engine::MainThreadQueue::Instance().Post([] { AppOpenAdManager::ResumeFromAds = false; });
    });
    Frames(kTwoSeconds);
    EXPECT_FALSE(stage.IsShowing());
    EXPECT_FALSE(AppOpenAdManager::ResumeFromAds);
    EXPECT_EQ(ads.ShowCount(), 0);

    engine.SetApplicationPaused(true);  // a plain return to the app now shows one
    engine.SetApplicationPaused(false);
    // The flag is down by now, so the same manager that stayed quiet above shows its ad.
    Frames(2);
    EXPECT_EQ(ads.ShowCount(), 1);
    EXPECT_TRUE(ads.IsAdOnScreen());
    Frames(kTwoSeconds);  // its own close resumes the app while it is still marked showing
    EXPECT_EQ(ads.ShowCount(), 1);
}

TEST_F(AppOpenAdTest, ASecondManagerDestroysItselfAndTheUnitIsNeverLogged) {
    MakeManager();
    engine::GameObject* later = engine.CreateGameObject("Ads again");
    later->AddComponent<AppOpenAdManager>();
    // The duplicate is gone as soon as AddComponent returns, before any frame, and so the load
    // count below stays at 1.
    EXPECT_FALSE(later->Exists());
    EXPECT_EQ(AppOpenAdManager::instance.Get(), manager);
    Frames(2);
    EXPECT_EQ(ads.LoadCount(), 1);
    EXPECT_EQ(ads.LastAdUnitId(), kAppOpenUnit);
    EXPECT_EQ(ads.LastOrientation(), engine::ScreenOrientation::Portrait);
    EXPECT_EQ(manager->ID_TIER_3, kAppOpenUnit);
    EXPECT_FALSE(log.ContainsText("3141592653589793"));
}

// A continuation that throws is logged and goes no further: the next ad still loads, at a
// dismissal as after a failure to show.
TEST_F(AppOpenAdTest, AThrowingContinuationStillLetsTheNextAdLoad) {
    for (const bool presentFails : {false, true}) {
        SCOPED_TRACE(presentFails ? "failed to show" : "dismissed");
        engine::AppOpenAdScript script = Unpaid();
        if (presentFails) script.presentError = "no surface";
        // Queued ahead of MakeManager because the first load takes it.
        ads.QueueLoad(script);
        MakeManager();
        Frames(2);
        const int loads = ads.LoadCount();
        manager->ShowAdIfAvailable(true, [] { throw std::runtime_error("continuation broke"); });
        Frames(1);
        // An ad that failed to present has nothing on screen to close; its failure alone must lead
        // to the next load.
        if (!presentFails) ads.CloseAdOnScreen();
        Frames(3);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Exception, "continuation broke"));
        EXPECT_EQ(ads.LoadCount(), loads + 1);
        EXPECT_TRUE(manager->IsAdAvailable());
        // A manager left standing would make the next one destroy itself.
        engine.Destroy(&manager->gameObject());  // the next case makes its own
        Frames(1);
    }
}
