/*
 * Runs the local mediation service through start, load, show and close, and checks the events it
 * raises and their order. A recorder subscribes to the interstitial and rewarded events and turns
 * each into a short text. Initialising, loading and showing answer on a later frame, so the tests
 * step the engine between a call and its result. Closing is different: it raises its events at
 * once, and the tests close ads themselves because the fixture turns automatic closing off.
 */
#include "engine/services/mediation/local_mediation.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/platform/log.h"
#include "engine/services/mobile_ads/full_screen_stage.h"

namespace engine {
namespace {

constexpr const char* kKey = "k123456789-123456789-123456789-123456789-123456789-123456789-123456789-123456789-12345";
constexpr const char* kUnit = "00112233445566aa";

// Writes down every event it hears, in order.
struct Recorder {
    // Both ad kinds write to this one list with the same texts, so an entry alone does not tell
    // which kind raised it.
    std::vector<std::string> heard;
    std::optional<MediationErrorInfo> lastDisplayError;

    void Initialized() { heard.push_back("initialized"); }
    void Loaded(const std::string&, const MediationAdInfo&) { heard.push_back("loaded"); }
    void LoadFailed(const std::string&, const MediationErrorInfo&) { heard.push_back("load failed"); }
    void Displayed(const std::string&, const MediationAdInfo&) { heard.push_back("displayed"); }
    // The error is optional because a display failure can arrive without one. It is kept apart
    // from the text so that a test can tell the two cases apart.
    void DisplayFailed(const std::string&, const std::optional<MediationErrorInfo>& error, const MediationAdInfo&) {
        heard.push_back("display failed");
        lastDisplayError = error;
    }
    void Hidden(const std::string&, const MediationAdInfo&) { heard.push_back("hidden"); }
    // std::to_string writes a double with six decimals, so a revenue of 0.5 would read "paid
    // 0.500000" and zero reads "paid 0.000000". Expected values are built with the same function.
    void Paid(const std::string&, const MediationAdInfo& info) { heard.push_back("paid " + std::to_string(info.revenue)); }
    void Reward(const std::string&, const MediationReward&, const MediationAdInfo&) { heard.push_back("reward"); }

    void Listen(LocalMediation& m) {
        m.OnSdkInitialized.AddListener(this, &Recorder::Initialized);
        // Rewarded is cast to the shared event type so that one loop can subscribe to both kinds.
        // The reward event exists on Rewarded alone and is added after the loop.
        for (MediationAdEvents* events : {&m.Interstitial, static_cast<MediationAdEvents*>(&m.Rewarded)}) {
            events->OnAdLoaded.AddListener(this, &Recorder::Loaded);
            events->OnAdLoadFailed.AddListener(this, &Recorder::LoadFailed);
            events->OnAdDisplayed.AddListener(this, &Recorder::Displayed);
            events->OnAdDisplayFailed.AddListener(this, &Recorder::DisplayFailed);
            events->OnAdHidden.AddListener(this, &Recorder::Hidden);
            events->OnAdRevenuePaid.AddListener(this, &Recorder::Paid);
        }
        m.Rewarded.OnAdReceivedReward.AddListener(this, &Recorder::Reward);
    }
};

class LocalMediationTest : public ::testing::Test {
protected:
    // The engine member is declared before the mediation reference, so it exists when the service
    // is installed into it. The constructor body runs after the recorder has been built too.
    LocalMediationTest() : mediation(MediationService::Install<LocalMediation>(engine)) {
        // A negative time means that a shown ad stays up until the test closes it.
        FullScreenAdStage::Of(engine).SetAutoCloseSeconds(-1.0);
        recorder.Listen(mediation);
    }
    // Brings the service to the initialised state. The single step delivers the answer, so
    // "initialized" is already the first entry heard when a test goes on.
    void Start() {
        mediation.SetSdkKey(kKey);
        mediation.InitializeSdk();
        engine.Step(0.1f);
    }

    ScopedLogCapture log;
    Engine engine;
    LocalMediation& mediation;
    Recorder recorder;
};

TEST_F(LocalMediationTest, StartsOnlyWithAKeyAndAnswersOnALaterFrame) {
    // No key has been set, so this attempt is refused with a warning. It must not block the later
    // attempt that has one.
    mediation.InitializeSdk();
    engine.RunFrames(5, 0.1f);
    EXPECT_FALSE(mediation.IsInitialized());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "without a usable SDK key"));

    mediation.SetSdkKey(kKey);
    mediation.InitializeSdk();
    // Asking again while the first request is pending must not give a second event, which the
    // single "initialized" below confirms.
    mediation.InitializeSdk();
    EXPECT_FALSE(mediation.IsInitialized());
    engine.RunFrames(3, 0.1f);
    EXPECT_TRUE(mediation.IsInitialized());
    EXPECT_EQ(recorder.heard, (std::vector<std::string>{"initialized"}));
    // The warnings and messages may speak of the key but must not print it.
    EXPECT_FALSE(log.ContainsText(kKey));
}

TEST_F(LocalMediationTest, InterstitialLoadsShowsPaysNothingAndHides) {
    Start();
    LocalMediation::LoadScript earning;
    earning.revenue = 0.5;  // a test ad still reports nothing
    // Queued before the load, because the script is taken up by the load that follows it.
    mediation.QueueLoad(MediationAdKind::Interstitial, earning);
    mediation.LoadInterstitial(kUnit);
    EXPECT_FALSE(mediation.IsInterstitialReady(kUnit));
    engine.Step(0.1f);
    ASSERT_TRUE(mediation.IsInterstitialReady(kUnit));

    mediation.ShowInterstitial(kUnit);
    EXPECT_FALSE(mediation.Shown().has_value());
    engine.Step(0.1f);
    ASSERT_TRUE(mediation.Shown().has_value());
    EXPECT_EQ(FullScreenAdStage::Of(engine).ShowingKind(), "mediation_interstitial");
    EXPECT_FALSE(mediation.IsInterstitialReady(kUnit));
    EXPECT_TRUE(mediation.CloseShownAd());
    // The scripted revenue was 0.5, yet the paid event carries 0.0, since the script is left as a
    // test ad. The paid event is still raised, between displayed and hidden.
    EXPECT_EQ(recorder.heard,
              (std::vector<std::string>{"initialized", "loaded", "displayed", "paid " + std::to_string(0.0), "hidden"}));
}

TEST_F(LocalMediationTest, RewardComesBeforeHidden) {
    Start();
    mediation.LoadRewardedAd(kUnit);
    engine.Step(0.1f);
    mediation.ShowRewardedAd(kUnit);
    engine.Step(0.1f);
    // Drops the load and display events so that the comparison covers just what closing adds. Both
    // events are in the list right after the call, with no step between.
    recorder.heard.clear();
    mediation.CloseShownAd();
    EXPECT_EQ(recorder.heard, (std::vector<std::string>{"reward", "hidden"}));
}

TEST_F(LocalMediationTest, FailuresByScriptAndByBadInput) {
    Start();
    // A malformed unit is not refused at the call; it travels the normal route and fails on the
    // next frame.
    mediation.LoadInterstitial("not-a-unit");
    engine.Step(0.1f);
    EXPECT_EQ(recorder.heard.back(), "load failed");

    mediation.LoadInterstitial(kUnit);
    engine.Step(0.1f);
    // An empty error makes the show fail without details. The handler then receives nullopt, which
    // is different from an error with an empty message.
    mediation.QueueDisplayFailure(MediationAdKind::Interstitial, std::nullopt);
    mediation.ShowInterstitial(kUnit);
    engine.Step(0.1f);
    EXPECT_EQ(recorder.heard.back(), "display failed");
    EXPECT_FALSE(recorder.lastDisplayError.has_value());
    EXPECT_FALSE(mediation.IsInterstitialReady(kUnit));  // a failed show uses the ad up

    // The failed show used the ad up, so this one has nothing to display. Unlike the scripted
    // failure above, it reports an error with content.
    mediation.ShowInterstitial(kUnit);  // nothing ready
    engine.Step(0.1f);
    ASSERT_TRUE(recorder.lastDisplayError.has_value());
}

}  // namespace
}  // namespace engine
