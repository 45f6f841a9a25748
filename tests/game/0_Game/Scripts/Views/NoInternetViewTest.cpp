/*
 * Tests that the no-internet view follows the network state frame by frame and that its OK button
 * asks Android for the Wi-Fi settings. The tests set a simulated reachability, run frames, then
 * check the view's visibility, the recorded Android calls, the vibrations and the log.
 */
#include <gtest/gtest.h>

#include <vector>

#include "0_Game/Scripts/Views/NoInternetView.h"
#include "Scenes/OverlaysWorld.h"
#include "engine/device/android_bridge.h"
#include "engine/platform/network.h"

namespace {

using engine::NetworkReachability;
using overlays_test::OverlaysWorld;

constexpr const char* kOk = "NoInternetView/OkButton";

// The bridge is a singleton, so recorded calls or a set failure would reach the next test; the
// constructor clears the calls and the destructor removes the failure. The network member makes
// the world reachable before the constructor body runs.
struct NoInternetWorld : OverlaysWorld {
    NoInternetWorld() { engine::AndroidBridge::Instance().ClearRecord(); }
    ~NoInternetWorld() { engine::AndroidBridge::Instance().SetStartActivityFailure(std::nullopt); }
    bool Showing() { return Screen<NoInternetView>()._isShowing; }
    engine::ScopedNetworkReachability network{NetworkReachability::ReachableViaLocalAreaNetwork};
};

TEST(NoInternetView, FollowsTheNetworkAtTheNextFrameEvenWhenItFlapsEveryFrame) {
    NoInternetWorld w;
    EXPECT_FALSE(w.Showing());
    const std::vector<std::pair<NetworkReachability, bool>> frames = {
        {NetworkReachability::NotReachable, true},
        {NetworkReachability::NotReachable, true},
        {NetworkReachability::ReachableViaCarrierDataNetwork, false},
        {NetworkReachability::NotReachable, true},
        {NetworkReachability::ReachableViaLocalAreaNetwork, false},
        {NetworkReachability::NotReachable, true},
    };
    for (std::size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE(i);
        engine::Network::SetReachability(frames[i].first);
        const bool before = w.Showing();
        // Only a change of the expected state can show that the view waits for the frame. At index
        // 1 the network is still down and the view already up, so the check is skipped.
        if (i == 0 || frames[i - 1].second != frames[i].second) {
            EXPECT_NE(before, frames[i].second) << "nothing changes before the frame";
        }
        w.Frames(1);
        EXPECT_EQ(w.Showing(), frames[i].second);
    }
}

TEST(NoInternetView, OkOpensOnlyTheWifiSettingsAndAFailureIsLoggedAndChangesNothing) {
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "the phone has no such screen" : "the screen opens");
        NoInternetWorld w;
        if (fails) engine::AndroidBridge::Instance().SetStartActivityFailure("No Activity found to handle Intent");
        engine::Network::SetReachability(NetworkReachability::NotReachable);
        w.Frames(1);
        // Cleared once the view is up, so what is recorded from here on comes from the OK tap and
        // not from the opening.
        engine::Vibrator::Instance().ClearRecord();
        w.log.Clear();

        ASSERT_TRUE(w.Tap(kOk));
        const auto& calls = engine::AndroidBridge::Instance().Calls();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].method, "startActivity");
        EXPECT_EQ(calls[0].argument, "android.settings.WIFI_SETTINGS");
        EXPECT_TRUE(w.Pulses().empty()) << "no vibration";
        EXPECT_FALSE(w.log.ContainsText("Click")) << "no click sound asked for";
        EXPECT_EQ(w.log.Contains(engine::LogLevel::Exception, "No Activity found"), fails);
        w.Frames(10);
        EXPECT_TRUE(w.Showing()) << "it stays until the network returns";
    }
}

}  // namespace
