#pragma once

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/services/mediation/mediation_service.h"
#include "engine/services/stand_in_clock.h"

namespace engine {

enum class MediationAdKind { Interstitial, Rewarded };

// The mediation service's stand-in, scriptable by tests and scripts. It serves test ads:
// loads fill after a set real time (the next frame by default) unless a failure is queued,
// a shown ad goes up on the shared full-screen stage (which closes it after its set time
// headless, or when the player or a script closes it), and test ads
// earn nothing. Without a usable SDK key it never starts, as the real service would not.
class LocalMediation final : public MediationService {
public:
    static constexpr std::string_view kLoadSecondsKey = "mediation.load_seconds";
    static constexpr std::string_view kTestNetworkName = "Test Network";

    // How the next load of a kind answers.
    struct LoadScript {
        std::optional<MediationErrorInfo> error;  // set: the load fails with it
        std::string networkName = std::string(kTestNetworkName);
        std::string placement;
        double revenue = 0.0;  // what a shown ad earns, unless it is a test ad
        bool testAd = true;    // a test ad always reports a revenue of 0
    };

    struct ShownAd {
        MediationAdKind kind;
        std::string adUnitId;
        MediationAdInfo info;
    };

    explicit LocalMediation(Engine& engine);
    ~LocalMediation() override;
    LocalMediation(const LocalMediation&) = delete;
    LocalMediation& operator=(const LocalMediation&) = delete;

    void SetSdkKey(std::string key) override { sdkKey_ = std::move(key); }
    void InitializeSdk() override;
    bool IsInitialized() const override { return initialized_; }

    void LoadInterstitial(std::string_view adUnitId) override { Load(MediationAdKind::Interstitial, adUnitId); }
    bool IsInterstitialReady(std::string_view adUnitId) const override {
        return IsReady(MediationAdKind::Interstitial, adUnitId);
    }
    void ShowInterstitial(std::string_view adUnitId) override { Show(MediationAdKind::Interstitial, adUnitId); }

    void LoadRewardedAd(std::string_view adUnitId) override { Load(MediationAdKind::Rewarded, adUnitId); }
    bool IsRewardedAdReady(std::string_view adUnitId) const override {
        return IsReady(MediationAdKind::Rewarded, adUnitId);
    }
    void ShowRewardedAd(std::string_view adUnitId) override { Show(MediationAdKind::Rewarded, adUnitId); }

    // Scripting.
    void QueueLoad(MediationAdKind kind, LoadScript script);
    // The next show of `kind` fails to display, with the error information or without any.
    void QueueDisplayFailure(MediationAdKind kind, std::optional<MediationErrorInfo> error);
    // Real seconds a load takes to answer (0: the next frame).
    void SetLoadSeconds(double seconds);
    // The player taps the ad on screen: its clicked event, now. False when none is up.
    bool ClickShownAd();
    // Takes the ad on screen down now (its hidden event follows at once). False when none is up.
    bool CloseShownAd();

    const std::optional<ShownAd>& Shown() const { return shown_; }
    bool HasSdkKey() const { return !sdkKey_.empty(); }
    bool SdkKeyIs(std::string_view key) const { return sdkKey_ == key; }
    int InitializeCount() const { return initializeCount_; }
    int LoadCount(MediationAdKind kind) const { return Slot(kind).loads; }
    int ShowCount(MediationAdKind kind) const { return Slot(kind).shows; }

private:
    struct KindState {
        std::map<std::string, MediationAdInfo, std::less<>> ready;
        std::set<std::string, std::less<>> loading;  // units with a load under way
        std::deque<LoadScript> loadScripts;
        std::deque<std::optional<MediationErrorInfo>> displayFailures;
        int loads = 0;
        int shows = 0;
    };

    void Load(MediationAdKind kind, std::string_view adUnitId);
    bool IsReady(MediationAdKind kind, std::string_view adUnitId) const;
    void Show(MediationAdKind kind, std::string_view adUnitId);
    void AnswerLoad(MediationAdKind kind, const std::string& adUnitId, const LoadScript& script);
    void AnswerShow(MediationAdKind kind, const std::string& adUnitId);
    void OnClosed();
    MediationAdEvents& EventsOf(MediationAdKind kind);
    KindState& Slot(MediationAdKind kind) { return kind == MediationAdKind::Interstitial ? interstitial_ : rewarded_; }
    const KindState& Slot(MediationAdKind kind) const {
        return kind == MediationAdKind::Interstitial ? interstitial_ : rewarded_;
    }

    Engine& engine_;
    StandInClock clock_;
    std::string sdkKey_;
    bool initialized_ = false;
    bool initializing_ = false;
    int initializeCount_ = 0;
    double loadSeconds_ = 0.0;
    KindState interstitial_;
    KindState rewarded_;
    std::optional<ShownAd> shown_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine
