/*
 * Tests the app-open ad service from load to close, with scripts that decide how the next load and
 * its ad behave. Loads and shows answer on later frames, so a test calls, steps the engine and
 * then compares a journal filled by the ad's handlers. The ad shares the full-screen stage with
 * other formats, which sets its closing time and blocks it while another ad is up. The remaining
 * tests cover the thread on which handlers run and the observations raised along the way.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/engine.h"
#include "engine/platform/log.h"
#include "engine/services/mobile_ads/full_screen_stage.h"
#include "engine/services/mobile_ads/stand_in_app_open_ads.h"
#include "tests/engine/platform/observation_capture.h"

namespace {

constexpr const char* kUnit = "ca-app-pub-0000000000000000/0000000000";

class StandInAppOpenAdsTest : public ::testing::Test {
protected:
    // Loads and waits for the answer.
    std::shared_ptr<engine::AppOpenAd> LoadNow(std::optional<engine::LoadAdError>* errorOut = nullptr) {
        std::shared_ptr<engine::AppOpenAd> loaded;
        // The callback writes to locals by reference, so the answer has to arrive in the step
        // below, before this function returns. That holds for scripts with the default load delay;
        // a slower one needs its own Load call, as in the first test.
        ads.Load(kUnit, engine::ScreenOrientation::Portrait, {}, [&](auto ad, auto error) {
            loaded = std::move(ad);
            if (errorOut) *errorOut = error;
        });
        e.Step(0.016f);
        return loaded;
    }
    // Attach before the ad opens, as handlers added later miss the opening events. The handlers
    // point at the fixture, which outlives the ads in these tests.
    void Journal(engine::AppOpenAd& ad) {
        ad.AddOpenedHandler([this] { journal.push_back("opened"); });
        ad.AddImpressionHandler([this] { journal.push_back("impression"); });
        ad.AddPaidHandler([this](const engine::AdValue& v) { journal.push_back("paid " + std::to_string(v.valueMicros)); });
        ad.AddClosedHandler([this] { journal.push_back("closed"); });
        ad.AddFailedToPresentHandler([this](const engine::AdError& err) { journal.push_back("failed: " + err.message); });
    }

    std::vector<std::string> journal;
    engine::ScopedLogCapture log;
    engine::Engine e;
    // Installed into the engine declared just above it, which therefore has to come first.
    engine::StandInAppOpenAds& ads = engine::AppOpenAdService::Install<engine::StandInAppOpenAds>(e);
};

}  // namespace

TEST_F(StandInAppOpenAdsTest, LoadsAnswerOnTheScriptedFrame) {
    engine::AppOpenAdScript slow;
    // The answer is due on the third frame: two frames leave the count at 0 and the next makes it
    // 1. It also stays at 0 right after the call.
    slow.loadFrames = 3;
    ads.QueueLoad(slow);
    int answers = 0;
    ads.Load(kUnit, engine::ScreenOrientation::Portrait, {}, [&](auto ad, auto error) {
        EXPECT_TRUE(ad && !error);
        ++answers;
    });
    EXPECT_EQ(answers, 0);
    e.RunFrames(2, 0.016f);
    EXPECT_EQ(answers, 0);
    e.Step(0.016f);
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(ads.LastAdUnitId(), kUnit);
}

TEST_F(StandInAppOpenAdsTest, NoFillAndMalformedUnitsFailWithoutNamingTheUnit) {
    ads.QueueLoad(engine::AppOpenAdScript::NoFill());
    std::optional<engine::LoadAdError> error;
    // LoadNow fills the error through the pointer, so a failed load gives a null ad together with
    // a reason.
    EXPECT_EQ(LoadNow(&error), nullptr);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->message, "No fill.");

    std::optional<engine::LoadAdError> badUnit;
    ads.Load("ca-app-pub-secret", engine::ScreenOrientation::Portrait, {}, [&](auto, auto err) { badUnit = err; });
    e.Step(0.016f);
    ASSERT_TRUE(badUnit);
    // The message may describe the problem but must not repeat the unit id it was given.
    EXPECT_EQ(badUnit->message.find("secret"), std::string::npos);
}

TEST_F(StandInAppOpenAdsTest, AShownAdOpensOnTheNextFrameAndClosesAfterTheStageTime) {
    auto ad = LoadNow();
    ASSERT_TRUE(ad);
    Journal(*ad);
    ad->Show();
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(ads.IsAdOnScreen());
    // Show only asks for the ad. This step opens it, and the opened, impression and paid events
    // arrive together in that order. The paid value is 0 because a default script is a test ad.
    e.Step(0.5f);
    EXPECT_EQ(journal, (std::vector<std::string>{"opened", "impression", "paid 0"}));
    EXPECT_TRUE(ads.IsAdOnScreen());
    EXPECT_TRUE(e.IsApplicationPaused());
    e.RunFrames(4, 0.5f);  // the default 2 s of real time
    EXPECT_FALSE(ads.IsAdOnScreen());
    EXPECT_EQ(journal.back(), "closed");
    EXPECT_FALSE(e.IsApplicationPaused());
}

TEST_F(StandInAppOpenAdsTest, ScriptsShapeWhatAShownAdReports) {
    struct Case {
        const char* what;
        engine::AppOpenAdScript script;
        std::vector<std::string> afterShow;
    };
    engine::AppOpenAdScript realRevenue;
    realRevenue.testAd = false;
    realRevenue.value = {1500, "EUR"};
    engine::AppOpenAdScript unpaid;
    unpaid.paid = false;
    engine::AppOpenAdScript broken;
    broken.presentError = "renderer gone";
    const Case cases[] = {
        {"test ad pays nothing", {}, {"opened", "impression", "paid 0"}},
        {"real ad pays its value", realRevenue, {"opened", "impression", "paid 1500"}},
        {"no paid event", unpaid, {"opened", "impression"}},
        {"fails to present", broken, {"failed: renderer gone"}},
    };
    // The journal is cleared for each row and the script is queued before the load that uses it.
    // The second row needs testAd off to report its 1500 micros; with it on, the value would be
    // paid as 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        journal.clear();
        ads.QueueLoad(c.script);
        auto ad = LoadNow();
        ASSERT_TRUE(ad);
        Journal(*ad);
        ad->Show();
        e.Step(0.016f);
        EXPECT_EQ(journal, c.afterShow);
        // Frees the stage for the next row, which would otherwise fail because another ad is up.
        // The result is ignored since the ad that failed to present has nothing to close.
        ads.CloseAdOnScreen();
    }
}

TEST_F(StandInAppOpenAdsTest, AnAdShowsOnceAndNotOverAnotherFullScreenAd) {
    auto first = LoadNow();
    Journal(*first);
    first->Show();
    e.Step(0.016f);
    // The first ad is still on screen here, yet the error says that it was used: that check comes
    // before the one for a busy stage.
    first->Show();
    e.Step(0.016f);
    EXPECT_EQ(journal.back(), "failed: The ad has already been used.");

    ASSERT_TRUE(ads.CloseAdOnScreen());
    // The stage is taken directly, under another kind, to stand for an ad that this service did
    // not show.
    engine::FullScreenAdStage::Of(e).Present("interstitial", [] {});
    journal.clear();
    auto second = LoadNow();
    Journal(*second);
    second->Show();
    e.Step(0.016f);
    EXPECT_EQ(journal, (std::vector<std::string>{"failed: Another full-screen ad is on screen."}));
    EXPECT_FALSE(ads.IsAdOnScreen());  // the interstitial is not an app-open ad
    EXPECT_FALSE(ads.CloseAdOnScreen());
}

TEST_F(StandInAppOpenAdsTest, EventsRaisedOnAnotherThreadRunTheHandlersThere) {
    auto ad = LoadNow();
    ad->Show();
    e.Step(0.016f);
    std::thread::id handlerThread;
    // Added after the ad has opened, so the paid event of the show itself is already past and just
    // the one raised below reaches it.
    ad->AddPaidHandler([&](const engine::AdValue&) { handlerThread = std::this_thread::get_id(); });
    std::thread sdk([&] { ads.LastShownAd()->RaisePaid({7, "USD"}); });
    // Read before join, because a joined thread reports the default id. That would equal an
    // untouched handlerThread, and the test would pass even if the handler had not run.
    const std::thread::id sdkThread = sdk.get_id();
    // Joining also makes the id written on the other thread visible here, so no lock is needed.
    sdk.join();
    EXPECT_EQ(handlerThread, sdkThread);
}

TEST_F(StandInAppOpenAdsTest, LoadsShowsClosesAndFailuresAreObserved) {
    engine::test::ObservationCapture seen;
    // The script applies to one load: the first LoadNow fails and the second goes back to the
    // default and succeeds.
    ads.QueueLoad(engine::AppOpenAdScript::NoFill());
    EXPECT_EQ(LoadNow(), nullptr);
    const auto shown = LoadNow();
    ASSERT_TRUE(shown);
    shown->Show();
    e.Step(0.016f);
    // Closed through the stage and not through the service, and the closed observation must still
    // be raised.
    ASSERT_TRUE(engine::FullScreenAdStage::Of(e).CloseNow());
    shown->Show();  // used up
    e.Step(0.016f);
    // The failed entries carry the error text and the others leave the key out. Impression and
    // paid events add no entry on this channel.
    EXPECT_EQ(seen.Of("ad"), (std::vector<std::string>{
                                 R"({"format":"app_open","action":"load_failed","error":"No fill."})",
                                 R"({"format":"app_open","action":"loaded"})",
                                 R"({"format":"app_open","action":"shown"})",
                                 R"({"format":"app_open","action":"closed"})",
                                 R"({"format":"app_open","action":"show_failed","error":"The ad has already been used."})",
                             }));
}
