#include "0_Game/Scripts/GameManager/GameManager.h"

#include <memory>
#include <stdexcept>
#include <utility>

#include "2_Toolkit/Audio/Sounds.h"
#include "2_Toolkit/Utilities/AsyncTaskHelper.h"
#include "2_Toolkit/VibrateManager/VibrationManager.h"
#include "_FrameWork_Kelvo/3rd/3rd/Ads/Gate/AppOpenAdManager.h"
#include "_FrameWork_Kelvo/3rd/3rd/Ads/MobileAds/GoogleMobileAdsManager.h"
#include "engine/platform/log.h"
#include "engine/tweens/tweens.h"

namespace {

constexpr float kReadyProgress = 0.9f;

void ThrowIfFailed(const engine::SceneLoadOperation& op) {
    if (!op.error().empty()) throw std::runtime_error(op.error());
}

// A load held for the app-open offer blocks every load queued behind it. Should the routine
// end before the offer has the scene (an error, or the routine destroyed), the held load is
// given up so that later loads still run.
class HeldLoad {
public:
    explicit HeldLoad(std::shared_ptr<engine::SceneLoadOperation> op) : op_(std::move(op)) {}
    ~HeldLoad() {
        if (op_ && !op_->allowSceneActivation()) op_->Abandon();
    }
    HeldLoad(const HeldLoad&) = delete;
    HeldLoad& operator=(const HeldLoad&) = delete;
    void HandedOver() { op_.reset(); }

private:
    std::shared_ptr<engine::SceneLoadOperation> op_;
};

}  // namespace

void GameManager::Awake() { engine::Engine::Current().DontDestroyOnLoad(&gameObject()); }

engine::Task<> GameManager::LoadScene(std::string sceneName, bool canShowAOA) {
    return RunLoad(engine::Ref<GameManager>(this), std::move(sceneName), canShowAOA);
}

engine::Task<> GameManager::RunLoad(engine::Ref<GameManager> self, std::string sceneName, bool canShowAOA) {
    const std::shared_ptr<engine::SceneLoadOperation> op = engine::Engine::Current().scenes().LoadSceneAsync(sceneName);
    co_await engine::NextFrame();
    op->SetAllowSceneActivation(false);
    HeldLoad held(op);
    while (op->progress() < kReadyProgress) {
        ThrowIfFailed(*op);
        co_await engine::NextFrame();
    }
    co_await engine::NextFrame();
    // The loader is read only now, as the scene data may change the delay up to this point.
    const GameManager* loader = self.Get();
    if (!loader) throw engine::OperationCanceled();
    co_await engine::WaitSeconds(loader->_loadingDelayTime);

    // Run once whatever the offer does: activation, the first switch done, the banner.
    auto completion = [op, ran = std::make_shared<bool>(false)] {
        if (*ran) return;
        *ran = true;
        op->SetAllowSceneActivation(true);
        if (AppOpenAdManager* appOpen = AppOpenAdManager::instance.Get()) appOpen->isStart = false;
        if (GoogleMobileAdsManager* mobileAds = GoogleMobileAdsManager::instance.Get()) mobileAds->ShowBanner();
    };
    if (AppOpenAdManager* appOpen = AppOpenAdManager::instance.Get()) {
        appOpen->ShowAdIfAvailable(canShowAOA, completion);
    } else {
        engine::Log::Error("No AppOpenAdManager exists; the scene switches without an app-open offer");
        completion();
    }
    held.HandedOver();  // the completion activates it, now or when the ad ends
    co_await engine::NextFrame();
}

void GameManager::KillAllAwaitable() {
    AsyncTaskHelper::CancelAllAsynchronous();
    engine::Tweens::KillAll(false);
    VibrationManager::StopVibrate();
    engine::AudioManager& audio = Audio();
    audio.StopAllSounds();
    audio.SetMusicVolume(1.f);
    audio.SetSoundVolume(1.f);
}
