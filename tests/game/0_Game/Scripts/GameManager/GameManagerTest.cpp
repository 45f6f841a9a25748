#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "0_Game/Scripts/GameManager/GameManager.h"
#include "2_Toolkit/Audio/Sounds.h"
#include "2_Toolkit/Utilities/AsyncTaskHelper.h"
#include "_FrameWork_Kelvo/3rd/3rd/Ads/AdsTestWorld.h"
#include "engine/device/vibrator.h"
#include "engine/tweens/tweens.h"
#include "support/GameTestFixture.h"

namespace {

using ads_test::World;

bool InNextScene(World& w) { return w.engine.scenes().ActiveScene().name == "Next"; }

void AddNextScene(World& w) {
    w.engine.scenes().Register("Next", [](engine::Engine& e) { e.CreateGameObject("NextSceneMarker"); });
}

TEST(GameManagerLoadScene, WithoutAnAdActivatesDuringTheOfferAndDelayZeroStillCostsItsFrames) {
    World w;
    AddNextScene(w);
    w.Settle();  // the app-open ad failed to load: nothing to show
    GameManager& loader = GameManager::Instance();
    loader._loadingDelayTime = 0.f;

    engine::Task<> load = loader.LoadScene("Next", true);
    // Frames: the load starts; it is held; it reports 0.9; one more frame; the zero delay
    // still lasts until the next frame, which makes the offer. Activation ends that frame.
    w.Frames(3);
    EXPECT_FALSE(InNextScene(w));
    EXPECT_TRUE(w.appOpenManager->isStart);
    EXPECT_FALSE(w.mobile->IsBannerShowing());
    w.Frames(1);
    EXPECT_TRUE(InNextScene(w));
    EXPECT_FALSE(w.appOpenManager->isStart);
    EXPECT_TRUE(w.mobile->IsBannerShowing());
    EXPECT_FALSE(load.IsDone());
    w.Frames(1);
    EXPECT_TRUE(load.IsSucceeded());
}

TEST(GameManagerLoadScene, HoldsActivationUntilTheAppOpenAdEnds) {
    World w(ads_test::WorldOptions().Arrange([](World& world) {
        engine::AppOpenAdScript unpaid;  // a paid event would end the offer while the ad is still up
        unpaid.paid = false;
        world.appOpen->SetDefaultScript(unpaid);
    }));
    AddNextScene(w);
    w.Settle();
    ASSERT_TRUE(w.appOpenManager->IsAdAvailable());

    engine::Task<> load = GameManager::Instance().LoadScene("Next", true);
    w.Frames(60);  // past the 0.5 s delay: the ad is up
    ASSERT_TRUE(w.appOpen->IsAdOnScreen());
    w.Frames(120);
    EXPECT_TRUE(load.IsSucceeded());  // done one frame after the offer, the scene still held
    EXPECT_FALSE(InNextScene(w));
    EXPECT_TRUE(w.appOpenManager->isStart);

    ASSERT_TRUE(w.appOpen->CloseAdOnScreen());
    w.Frames(1);
    EXPECT_TRUE(InNextScene(w));
    EXPECT_FALSE(w.appOpenManager->isStart);
    EXPECT_TRUE(w.mobile->IsBannerShowing());
}

TEST(GameManagerLoadScene, UnknownSceneEndsTheTaskWithItsError) {
    World w;
    w.Settle();
    engine::Task<> load = GameManager::Instance().LoadScene("Nowhere", false);
    w.Frames(5);
    ASSERT_TRUE(load.IsFaulted());
    EXPECT_THROW(load.GetResult(), std::runtime_error);
}

// A load that ends after holding its scene, before the offer, gives its place in the queue
// up: the next load still runs.
TEST(GameManagerLoadScene, AHeldLoadThatEndsEarlyLetsLaterLoadsRun) {
    struct Case {
        const char* name;
        void (*end)(World&, std::optional<engine::Task<>>&);
    };
    const Case cases[] = {
        {"the loader destroyed", [](World& w, std::optional<engine::Task<>>&) {
             w.engine.Destroy(&GameManager::Instance().gameObject());
         }},
        {"the routine dropped", [](World&, std::optional<engine::Task<>>& load) { load.reset(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        AddNextScene(w);
        w.engine.scenes().Register("Later", [](engine::Engine& e) { e.CreateGameObject("LaterSceneMarker"); });
        w.Settle();
        std::optional<engine::Task<>> load(GameManager::Instance().LoadScene("Next", false));
        w.Frames(2);  // held and ready
        c.end(w, load);
        w.Frames(3);
        EXPECT_FALSE(InNextScene(w));
        if (load) {
            EXPECT_TRUE(load->IsDone());
        }

        const auto later = w.engine.scenes().LoadSceneAsync("Later");
        w.Frames(3);
        EXPECT_EQ(w.engine.scenes().ActiveScene().name, "Later");
        EXPECT_TRUE(later->isDone());
    }
}

engine::Task<> AfterDelay(int* finished) {
    co_await AsyncTaskHelper::Delay(1.f);
    ++*finished;
}

class KillAllAwaitableTest : public GameTest {};

TEST_F(KillAllAwaitableTest, StopsWaitsTweensVibrationAndSoundsAndRestoresVolumesOnly) {
    auto loop = std::make_shared<engine::SoundAsset>();
    loop->name = "EngineLoop";
    loop->clips.push_back({"engine_loop", "", 2.f});
    loop->loopMode = engine::SoundLoopMode::Loop;
    engine::AudioManager& audio = Audio();
    audio.PlaySound(loop);
    audio.SetMusicVolume(0.f);
    audio.SetSoundVolume(0.3f);
    audio.SetSoundMuted(true);
    int pendingDone = 0;
    engine::Task<> pending = AfterDelay(&pendingDone);
    bool tweenFired = false;
    engine::Tweens::DelayedCall(nullptr, 0.5f, [&tweenFired] { tweenFired = true; });
    engine::Vibrator::Instance().Vibrate(5000);
    const int cancelsBefore = engine::Vibrator::Instance().CancelCount();
    Frames(2);

    GameManager::Instance().KillAllAwaitable();
    int laterDone = 0;
    engine::Task<> later = AfterDelay(&laterDone);
    Frames(120);

    EXPECT_TRUE(pending.IsCancelled());
    EXPECT_EQ(pendingDone, 0);
    EXPECT_EQ(laterDone, 1);  // a delay started after the cancel runs to its end
    EXPECT_FALSE(tweenFired);
    EXPECT_EQ(engine::Vibrator::Instance().CancelCount(), cancelsBefore + 1);
    EXPECT_EQ(audio.PlayingSoundCount(), 0);
    EXPECT_FLOAT_EQ(audio.musicVolume(), 1.f);
    EXPECT_FLOAT_EQ(audio.soundVolume(), 1.f);
    EXPECT_TRUE(audio.IsSoundMuted());
    EXPECT_FALSE(audio.IsMusicMuted());
}

}  // namespace
