#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "_FrameWork_Kelvo/3rd/3rd/Ads/AdsTestWorld.h"

namespace {

using ads_test::World;
using engine::MediationAdKind;

constexpr float kStep = 0.125f;  // adds up exactly, so game time is exact

// Steps until the loader asks the service again; returns the game time of that request.
float NextLoadTime(World& w, const std::function<int(World&)>& loads) {
    const int before = loads(w);
    for (int i = 0; i < 2000 && loads(w) == before; ++i) w.Frames(1, kStep);
    EXPECT_GT(loads(w), before) << "no further load was asked for";
    return w.engine.time().time;
}

// Consecutive failed loads are retried after 2, 4, 8, 16, 32, 64 and then 64 s again; a load
// that fills starts the run again from 2 s. Same rule for the mediation interstitial, the
// banner and the fallback interstitial.
TEST(AdLoadRetry, DelaysDoubleFromTwoToSixtyFourAndResetAfterALoad) {
    struct Loader {
        const char* name;
        std::function<void(World&)> queueFailure;
        std::function<int(World&)> loads;
        std::function<int(World&)> attempts;
        std::function<void(World&)> loadAgain;  // after a fill: makes the loader load once more
    };
    const std::vector<Loader> loaders = {
        {"mediation interstitial",
         [](World& w) {
             engine::LocalMediation::LoadScript noFill;
             noFill.error = engine::MediationErrorInfo{204, "no fill"};
             w.mediation->QueueLoad(MediationAdKind::Interstitial, noFill);
         },
         [](World& w) { return w.mediation->LoadCount(MediationAdKind::Interstitial); },
         [](World& w) { return w.ads->InterstitialRetryAttempt(); },
         [](World& w) {
             w.MarkFirstPlay();
             w.ads->ShowAdUnit([] {}, "play");
             w.Frames(2, kStep);
             w.mediation->CloseShownAd();
         }},
        {"banner", [](World& w) { w.mobileAds->QueueBannerLoad(engine::BannerAdScript::NoFill()); },
         [](World& w) { return w.mobileAds->BannerLoadCount(); }, [](World& w) { return w.mobile->BannerRetryAttempt(); },
         [](World& w) { w.mobile->ReloadBannerAds(); }},
        {"fallback interstitial",
         [](World& w) { w.mobileAds->QueueInterstitialLoad(engine::InterstitialAdScript::NoFill()); },
         [](World& w) { return w.mobileAds->InterstitialLoadCount(); },
         [](World& w) { return w.mobile->InterstitialRetryAttempt(); },
         [](World& w) {
             w.mobile->ShowAdInter([] {});
             w.Frames(2, kStep);
             w.mobileAds->CloseInterstitialOnScreen();
         }},
    };
    const std::vector<float> expectedGaps = {2, 4, 8, 16, 32, 64, 64, 64};

    for (const Loader& loader : loaders) {
        SCOPED_TRACE(loader.name);
        World w(ads_test::WorldOptions().Arrange([&](World& world) {
            for (std::size_t i = 0; i < expectedGaps.size(); ++i) loader.queueFailure(world);
        }));
        // The first load comes at creation (banner, fallback) or once the service is up.
        float last = loader.loads(w) > 0 ? w.engine.time().time : NextLoadTime(w, loader.loads);
        for (float gap : expectedGaps) {
            const float now = NextLoadTime(w, loader.loads);
            EXPECT_NEAR(now - last, gap, 0.3f);
            last = now;
        }
        w.Frames(3, kStep);  // the load after the eighth failure fills
        EXPECT_EQ(loader.attempts(w), 0);

        const int beforeAgain = loader.loads(w);
        loader.queueFailure(w);
        loader.loadAgain(w);
        const float failedAt = loader.loads(w) > beforeAgain ? w.engine.time().time : NextLoadTime(w, loader.loads);
        const float retryAt = NextLoadTime(w, loader.loads);
        EXPECT_NEAR(retryAt - failedAt, 2.f, 0.3f);
    }
}

}  // namespace
