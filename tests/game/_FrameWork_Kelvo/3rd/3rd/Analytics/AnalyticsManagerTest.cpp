#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "_FrameWork_Kelvo/3rd/3rd/Analytics/AnalyticsManager.h"
#include "_FrameWork_Kelvo/KelvoTestFixture.h"

namespace {

using engine::AnalyticsParameter;
using engine::RecordedAnalyticsEvent;

class AnalyticsManagerTest : public KelvoTest {
protected:
    AnalyticsManager* MakeManager(const char* name = "Analytics") {
        // While one manager lives, another one made here destroys itself and its object.
        return engine.CreateGameObject(name)->AddComponent<AnalyticsManager>();
    }
};

}  // namespace

TEST_F(AnalyticsManagerTest, AdEventsTakeOneOfThreeParameterShapes) {
    struct Case {
        const char* placement;
        const char* error;
        std::vector<AnalyticsParameter> sent;
    };
    // The placement decides first: if it has text, both parameters go out, even with an empty
    // error. With both empty only the placement is sent, and an error alone sends the event with
    // no parameters.
    const Case cases[] = {
        {"InterstitialAdClickEvent", "", {{"placement", "InterstitialAdClickEvent"}, {"error", ""}}},
        {"RewardedVideoAdShowFailedEvent", "timeout", {{"placement", "RewardedVideoAdShowFailedEvent"}, {"error", "timeout"}}},
        {"", "", {{"placement", ""}}},
        {"", "timeout", {}},
    };
    AnalyticsManager* manager = MakeManager();
    for (const Case& c : cases) {
        // Leaves this case's event as the only one, at index 0.
        analytics.Clear();
        manager->LogAdsEvent("inter_ad", c.placement, c.error);
        ASSERT_EQ(analytics.Events().size(), 1u) << c.placement << "/" << c.error;
        EXPECT_EQ(analytics.Events()[0], (RecordedAnalyticsEvent{"inter_ad", c.sent}));
    }
    EXPECT_EQ(log.Entries().size(), 0u);
}

TEST_F(AnalyticsManagerTest, FailuresInsideGuardedReportsAreLoggedAndSwallowed) {
    AnalyticsManager* manager = MakeManager();
    manager->LogAdsEvent("inter_ad", std::nullopt, "");  // a missing placement
    // Fails just the next event, so the third error below comes from the empty event name and not
    // from the sink.
    analytics.FailNext(1, "sink down");
    manager->LogAdsEvent("inter_ad", "InterstitialAdClosedEvent", "");
    manager->LogAdsEvent("", "x", "");  // refused by the service
    EXPECT_TRUE(analytics.Events().empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "placement"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "sink down"));

    analytics.FailNext(1, "sink down");
    manager->LogLevelCompleteEvent("7");  // the attribution event still goes first
    // The attribution event has gone out by the time analytics fails, so it isn't lost with the
    // other.
    ASSERT_EQ(attribution.Events().size(), 1u);
    EXPECT_EQ(attribution.Events()[0].name, "af_level_complete_7");
    EXPECT_TRUE(analytics.Events().empty());

    analytics.FailNext(1, "sink down");
    // The exception reaches the caller, who has to expect it.
    EXPECT_THROW(manager->LogSelectSkin("neon", "2"), std::runtime_error);  // unguarded
}

TEST_F(AnalyticsManagerTest, ALevelStartIsSentOncePerLevelName) {
    AnalyticsManager* manager = MakeManager();
    manager->LogLevelStartEvent("city");
    manager->LogLevelStartEvent("city");
    manager->LogLevelStartEvent("hills");
    // Three calls give two events: the second "city" finds the mark left by the first, stored
    // under "start_" plus the level name.
    ASSERT_EQ(analytics.Events().size(), 2u);
    EXPECT_EQ(analytics.Events()[1], (RecordedAnalyticsEvent{"level_start", {{"level", "hills"}}}));
    EXPECT_EQ(prefs.GetInt("start_city"), 1);
}

TEST_F(AnalyticsManagerTest, ASecondManagerDestroysItsOwnObject) {
    AnalyticsManager* first = MakeManager();
    // An empty scene is enough, as only the load itself matters: it would remove an object that
    // isn't kept.
    engine.scenes().Register("Gameplay", [](engine::Engine&) {});
    ASSERT_TRUE(engine.scenes().LoadSceneImmediate("Gameplay"));
    ASSERT_TRUE(first->Exists());  // kept across the load
    engine::GameObject* later = engine.CreateGameObject("Analytics (Gameplay)");
    later->AddComponent<AnalyticsManager>();
    // The whole object goes, not just the component, and it does so within AddComponent; the first
    // manager stays the instance.
    EXPECT_FALSE(later->Exists());
    EXPECT_EQ(AnalyticsManager::instance.Get(), first);
}
