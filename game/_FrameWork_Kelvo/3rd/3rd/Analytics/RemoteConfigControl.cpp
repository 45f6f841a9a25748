/*
 * Carries three integer settings between the preferences, the remote service and this object's
 * fields. InitializeFirebase loads the stored values, passes them on as defaults and starts a
 * fetch; FetchComplete activates and copies the fetched values only when the service reports
 * success, and SaveData then stores them for the next run. Whatever the result, OnFetchDone is
 * raised at the end.
 */
#include "_FrameWork_Kelvo/3rd/3rd/Analytics/RemoteConfigControl.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/platform/log.h"
#include "engine/platform/preferences.h"

void RemoteConfigControl::InitializeFirebase() {
    // Must come before the defaults are built, since those are taken from the fields. With 40
    // stored for the ad interval, the service gets 40 as its default rather than 25.
    LoadData();
    const engine::RemoteValues defaults{
        {std::string(kAppOpenAdsKey), appOpenAds},
        {std::string(kTimeLoadStartAppKey), time_load_startapp},
        {std::string(kAdsIntervalAndroidKey), ads_interval_android},
    };
    engine::RemoteConfigService::Current().SetDefaults(defaults);
    engine::Log::Info("RemoteConfig configured and ready!");
    isFirebaseInitialized = true;
    FetchDataAsync();
}

void RemoteConfigControl::FetchDataAsync() {
    engine::Log::Info("Fetching data...");
    engine::RemoteConfigService::Current().Fetch(0.0, [self = engine::Ref<RemoteConfigControl>(this)](engine::FetchOutcome outcome) {
        // An answer that arrives after this component was destroyed is ignored.
        if (RemoteConfigControl* control = self.Get()) control->FetchComplete(outcome);
    });
}

void RemoteConfigControl::FetchComplete(engine::FetchOutcome outcome) {
    // The outcome only picks the log line; what happens to the values depends on the status the
    // service reports below.
    if (outcome == engine::FetchOutcome::Cancelled)
        engine::Log::Info("Fetch canceled.");
    else if (outcome == engine::FetchOutcome::Faulted)
        engine::Log::Info("Fetch encountered an error.");
    else
        engine::Log::Info("Fetch completed successfully!");

    engine::RemoteConfigService& service = engine::RemoteConfigService::Current();
    const engine::RemoteConfigInfo info = service.Info();
    switch (info.lastFetchStatus) {
        case engine::LastFetchStatus::Success:
            // Activated first, because RefrectProperties reads the values back from the service
            // through GetValue.
            service.Activate();
            engine::Log::Info("Remote data loaded and ready (last fetch time {0}).", engine::DateTimeText(info.fetchTime));
            RefrectProperties();
            break;
        case engine::LastFetchStatus::Failure:
            if (info.lastFetchFailureReason == engine::FetchFailureReason::Throttled)
                engine::Log::Info("Fetch throttled until " + engine::DateTimeText(info.throttledEndTime));
            else if (info.lastFetchFailureReason == engine::FetchFailureReason::Error)
                engine::Log::Info("Fetch failed for unknown reason");
            break;
        case engine::LastFetchStatus::Pending:
            engine::Log::Info("Latest Fetch call still pending.");
            break;
    }
    // Raised after failed and pending fetches too, so a listener cannot take it as a sign of new
    // values; isDataFetched turns true only once a success has been processed.
    if (OnFetchDone.HasListeners()) OnFetchDone.Raise();
}

std::optional<int> RemoteConfigControl::ToFieldValue(std::optional<double> fetched) {
    // NaN and infinities are turned away here, before any rounding or comparison.
    if (!fetched || !std::isfinite(*fetched)) return std::nullopt;
    // Truncated before the range check, so 25.9 becomes 25 and 2147483647.9 still fits as
    // 2147483647. The check itself is needed because converting a double beyond the int range is
    // undefined behaviour.
    const double whole = std::trunc(*fetched);
    if (whole < static_cast<double>(std::numeric_limits<int>::min()) ||
        whole > static_cast<double>(std::numeric_limits<int>::max()))
        return std::nullopt;
    return static_cast<int>(whole);
}

void RemoteConfigControl::ReadProperty(std::string_view key, int& field) {
    // Each key is judged on its own: an unusable value leaves its field at the stored or default
    // number and does not hold back the other two.
    if (const std::optional<int> value = ToFieldValue(engine::RemoteConfigService::Current().GetValue(key))) {
        field = *value;
        return;
    }
    engine::Log::Warning("Remote value " + engine::QuoteForLog(key) + " is not a whole number in range; keeping " +
                         std::to_string(field));
}

void RemoteConfigControl::RefrectProperties() {
    ReadProperty(kAppOpenAdsKey, appOpenAds);
    ReadProperty(kTimeLoadStartAppKey, time_load_startapp);
    ReadProperty(kAdsIntervalAndroidKey, ads_interval_android);
    // Saved after all three reads, so the preferences receive the new values together with any
    // that were kept.
    SaveData();
    isDataFetched = true;
}

void RemoteConfigControl::SaveData() {
    engine::Preferences& prefs = engine::Preferences::Current();
    prefs.SetInt(kAppOpenAdsKey, appOpenAds);
    prefs.SetInt(kTimeLoadStartAppKey, time_load_startapp);
    prefs.SetInt(kAdsIntervalAndroidKey, ads_interval_android);
}

void RemoteConfigControl::LoadData() {
    const engine::Preferences& prefs = engine::Preferences::Current();
    // A key that was never stored yields the built-in default, so the first run starts with 1, 6
    // and 25.
    appOpenAds = prefs.GetInt(kAppOpenAdsKey, kDefaultAppOpenAds);
    time_load_startapp = prefs.GetInt(kTimeLoadStartAppKey, kDefaultTimeLoadStartApp);
    ads_interval_android = prefs.GetInt(kAdsIntervalAndroidKey, kDefaultAdsIntervalAndroid);
}

int RemoteConfigControl::AdsIntervalSeconds() {
    // Read afresh on each call, so an interval fetched later applies from the next call on.
    if (const RemoteConfigControl* remote = instance.Get()) return remote->ads_interval_android;
    engine::Log::Error("No RemoteConfigControl exists; the ad interval is {0} s", kDefaultAdsIntervalAndroid);
    return kDefaultAdsIntervalAndroid;
}
