#pragma once

#include "engine/services/installable_service.h"
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/events/event.h"
#include "engine/services/mediation/mediation_types.h"

namespace engine {

class Engine;

// The events of one kind of mediation ad. Every event names the ad unit first. Raised on the
// main loop, never inside the call that caused them.
struct MediationAdEvents {
    Event<std::string, MediationAdInfo> OnAdLoaded;
    Event<std::string, MediationErrorInfo> OnAdLoadFailed;
    Event<std::string, MediationAdInfo> OnAdDisplayed;
    // The error information may be missing.
    Event<std::string, std::optional<MediationErrorInfo>, MediationAdInfo> OnAdDisplayFailed;
    Event<std::string, MediationAdInfo> OnAdClicked;
    Event<std::string, MediationAdInfo> OnAdHidden;
    Event<std::string, MediationAdInfo> OnAdRevenuePaid;
};

struct MediationRewardedEvents : MediationAdEvents {
    Event<std::string, MediationReward, MediationAdInfo> OnAdReceivedReward;
};

// The ad mediation service: started with an SDK key, it loads and shows interstitial and
// rewarded ads by ad unit. Main thread only. The SDK key and unit identifiers are secrets of
// the settings: implementations never log them.
class MediationService : public InstallableService<MediationService> {
public:
    virtual ~MediationService() = default;

    virtual void SetSdkKey(std::string key) = 0;
    // Starts the service; OnSdkInitialized follows on a later frame.
    virtual void InitializeSdk() = 0;
    virtual bool IsInitialized() const = 0;

    virtual void LoadInterstitial(std::string_view adUnitId) = 0;
    virtual bool IsInterstitialReady(std::string_view adUnitId) const = 0;
    virtual void ShowInterstitial(std::string_view adUnitId) = 0;

    virtual void LoadRewardedAd(std::string_view adUnitId) = 0;
    virtual bool IsRewardedAdReady(std::string_view adUnitId) const = 0;
    virtual void ShowRewardedAd(std::string_view adUnitId) = 0;

    Event<> OnSdkInitialized;
    MediationAdEvents Interstitial;
    MediationRewardedEvents Rewarded;

    // The form used until another is installed: the local stand-in.
    static std::unique_ptr<MediationService> MakeDefault(Engine& engine);
};

}  // namespace engine
