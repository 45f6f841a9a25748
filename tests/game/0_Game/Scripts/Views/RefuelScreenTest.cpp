/*
 * Tests the refuel popup from Show to the tap that refills the vehicle. Probe objects listen to
 * the popup's event and write down each refill, together with whether the popup was still showing,
 * so one list of strings proves both order and timing. A tap goes through the on-screen button, so
 * nothing may cover it; tests that tap therefore keep the rate-us popup closed by setting
 * done_rate first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "0_Game/Scripts/Views/RefuelScreen.h"
#include "2_Toolkit/UI/RateUsScreen.h"
#include "Scenes/OverlaysWorld.h"
#include "engine/core/engine.h"

namespace {

using overlays_test::OverlaysWorld;

constexpr const char* kButton = "RefuelScreen/Panel/RefuelButton";
// The log line that marks a banner request; counting it tells how often the banner was reloaded.
constexpr const char* kBannerLoad = "Loading banner ad.";

// A vehicle stand-in: records each refill with whether the popup still showed.
class RefillProbe : public engine::Component {
    VS_CLASS(RefillProbe)
public:
    // trace and screen are borrowed, and both must be set before Refill can run.
    std::vector<std::string>* trace = nullptr;
    const RefuelScreen* screen = nullptr;
    std::string name;
    void Refill() { trace->push_back(name + (screen->_isShowing ? ", shown" : ", hidden")); }
};

// Adds one listener to the popup. Listeners are called in the order they were added, so the order
// of Probe calls is the order expected in the trace.
RefillProbe& Probe(OverlaysWorld& w, std::string name, std::vector<std::string>& trace) {
    auto* probe = w.engine.CreateGameObject(name)->AddComponent<RefillProbe>();
    probe->trace = &trace;
    probe->screen = &w.Screen<RefuelScreen>();
    // Moved only now, because the object was created with the same name above.
    probe->name = std::move(name);
    w.Screen<RefuelScreen>().RefuseButtonClicked.AddListener(probe, &RefillProbe::Refill);
    return *probe;
}

// Calls Show twice without a Hide between. The vibration and the banner request happen on both
// calls, but the rate-us popup opens only on the first, which stores done_rate.
TEST(RefuelScreen, EveryShowOffersRateUsReloadsTheBannerAndPulses) {
    OverlaysWorld w;
    auto& refuel = w.Screen<RefuelScreen>();
    auto& rateUs = w.Screen<RateUsScreen>();
    EXPECT_FALSE(refuel._isShowing);

    refuel.Show();
    EXPECT_TRUE(refuel._isShowing);
    EXPECT_TRUE(rateUs._isShowing);  // never shown on this install: it opens over the popup
    EXPECT_TRUE(w.prefs.HasKey("done_rate"));
    // Closed by hand, so that the check after the second Show can tell whether it opened again.
    rateUs.Hide();

    refuel.Show();  // already showing: the base does nothing, the rest runs again
    EXPECT_TRUE(refuel._isShowing);
    EXPECT_FALSE(rateUs._isShowing);  // shown once already: it stays hidden
    EXPECT_EQ(w.Pulses(), (std::vector<std::int64_t>{500, 500}));
    EXPECT_EQ(w.LogCount(kBannerLoad), 2u);
}

TEST(RefuelScreen, TapWithNoAdDueRefillsInOrderWhileShownThenHides) {
    OverlaysWorld w;
    auto& refuel = w.Screen<RefuelScreen>();
    // The key's presence is what counts, so even a value of 0 keeps the popup closed.
    w.prefs.SetInt("done_rate", 0);  // keep the rate-us popup out of the way
    refuel.Show();
    std::vector<std::string> trace;
    Probe(w, "first", trace);
    Probe(w, "second", trace);
    // Drops the 500 pulse made by Show, which leaves only the tap's own 50 to compare.
    engine::Vibrator::Instance().ClearRecord();

    ASSERT_TRUE(w.Tap(kButton));
    // "shown" in both entries proves that the listeners run before the popup hides.
    EXPECT_EQ(trace, (std::vector<std::string>{"first, shown", "second, shown"}));
    EXPECT_FALSE(refuel._isShowing);
    EXPECT_EQ(w.Pulses(), (std::vector<std::int64_t>{50}));
}

TEST(RefuelScreen, WithAnInterstitialDueTheRefillWaitsForTheAdToClose) {
    OverlaysWorld w;
    // Once the first play is marked an interstitial may be shown, so the tap leads to an ad
    // instead of straight to the refill.
    w.MarkFirstPlay();
    auto& refuel = w.Screen<RefuelScreen>();
    w.prefs.SetInt("done_rate", 0);
    refuel.Show();
    std::vector<std::string> trace;
    Probe(w, "bike", trace);

    ASSERT_TRUE(w.Tap(kButton));
    w.Frames(2);
    ASSERT_TRUE(w.mediation->Shown().has_value());
    // While the ad is open, neither the refill nor the hide has happened.
    EXPECT_TRUE(trace.empty());
    EXPECT_TRUE(refuel._isShowing);  // behind the ad
    EXPECT_TRUE(w.mediation->CloseShownAd());
    w.Frames(60);
    // One entry after 60 frames also shows that closing the ad does not refill twice.
    EXPECT_EQ(trace, (std::vector<std::string>{"bike, shown"}));
    EXPECT_FALSE(refuel._isShowing);
}

// Missing pieces of the scene are logged and never cost the player the refill.
TEST(RefuelScreen, MissingRateUsOrAdManagersAreLoggedAndTheRefillStillHappens) {
    struct Case {
        const char* name;
        void (*remove)(OverlaysWorld&);
        const char* logLine;
    };
    // Each case removes one part of the scene through a plain function and names the log line that
    // must report it. "no rate-us popup" is expected although done_rate is set, so the popup is
    // looked up whatever the key says.
    const std::vector<Case> cases = {
        {"no rate-us popup", [](OverlaysWorld& w) { w.ui->_viewsDic.erase("RateUsScreen"); }, "no rate-us popup"},
        {"no ad managers",
         [](OverlaysWorld& w) {
             w.engine.Destroy(&w.ads->gameObject());
             w.engine.Destroy(&w.mobile->gameObject());
         },
         "no ads manager"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OverlaysWorld w;
        c.remove(w);
        w.prefs.SetInt("done_rate", 0);  // the rate-us popup would cover the button
        // Runs a frame between the removal and Show, so the popup opens in a scene that has
        // already lost the part.
        w.Frames(1);
        auto& refuel = w.Screen<RefuelScreen>();
        refuel.Show();
        std::vector<std::string> trace;
        Probe(w, "car", trace);
        ASSERT_TRUE(w.Tap(kButton));
        EXPECT_EQ(trace, (std::vector<std::string>{"car, shown"}));
        EXPECT_FALSE(refuel._isShowing);
        EXPECT_TRUE(w.log.ContainsText(c.logLine)) << c.logLine;
    }
}

}  // namespace
