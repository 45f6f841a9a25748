#pragma once

#include <optional>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/events/event.h"
#include "engine/services/remote_config/remote_config_service.h"

// Holds the three remotely steered values: whether app-open ads show, the loading-screen
// time and the pause between interstitials. Keeps the last fetched values in the preferences
// and hands them to the service as defaults before fetching fresh ones.
// It does not keep its own object across scene loads: it belongs on the kept start-up object
// (the one FirebaseManager keeps), so its values stay readable in every scene.
class RemoteConfigControl : public engine::Component {
    VS_CLASS(RemoteConfigControl)

public:
    static constexpr std::string_view kAppOpenAdsKey = "appOpenAds";
    static constexpr std::string_view kTimeLoadStartAppKey = "time_load_startapp";
    static constexpr std::string_view kAdsIntervalAndroidKey = "ads_interval_android";
    // The values before anything was stored or fetched.
    static constexpr int kDefaultAppOpenAds = 1;
    static constexpr int kDefaultTimeLoadStartApp = 6;
    static constexpr int kDefaultAdsIntervalAndroid = 25;

    static inline engine::Ref<RemoteConfigControl> instance;

    engine::Event<> OnFetchDone;
    bool isDataFetched = false;
    int appOpenAds = kDefaultAppOpenAds;
    int time_load_startapp = kDefaultTimeLoadStartApp;
    int ads_interval_android = kDefaultAdsIntervalAndroid;
    bool isStart = true;

    void InitializeFirebase();
    void FetchDataAsync();

    // A fetched number as a field value: truncated toward zero; nothing when it is missing,
    // not finite or beyond the int range.
    static std::optional<int> ToFieldValue(std::optional<double> fetched);

    // The pause between interstitials in seconds, as the ad managers read it: the holder's
    // value, or the default (logged) when the scene has no holder.
    static int AdsIntervalSeconds();

protected:
    void Awake() override { instance = this; }

    bool isFirebaseInitialized = false;

private:
    void FetchComplete(engine::FetchOutcome outcome);
    void RefrectProperties();
    void ReadProperty(std::string_view key, int& field);
    void SaveData();
    void LoadData();

    [[maybe_unused]] engine::DependencyStatus dependencyStatus = engine::DependencyStatus::UnavailableOther;
};
