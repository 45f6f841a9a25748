#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/remote_config/remote_config_service.h"
#include "engine/services/stand_in_clock.h"

namespace engine {

class Engine;

// What one fetch of a stand-in ends with.
struct FetchResult {
    FetchOutcome outcome = FetchOutcome::Faulted;
    LastFetchStatus status = LastFetchStatus::Failure;
    FetchFailureReason reason = FetchFailureReason::Error;
    RemoteValues values;                              // held as fetched on success
    RemoteClock::time_point throttledUntil{};         // kept in the info when throttled
    std::optional<RemoteClock::time_point> fetchTime;  // success: the clock's now when empty

    static FetchResult Success(RemoteValues values);
    static FetchResult Error();
    static FetchResult Throttled(RemoteClock::time_point until);
    static FetchResult Cancelled();  // the request was dropped while still pending
};

// The shared part of the local stand-ins: defaults, fetched and active values, the info of
// the latest fetch, and answers handed over on a later frame of the engine's main loop.
class LocalRemoteConfig : public RemoteConfigService {
public:
    explicit LocalRemoteConfig(Engine& engine);
    ~LocalRemoteConfig() override;
    LocalRemoteConfig(const LocalRemoteConfig&) = delete;
    LocalRemoteConfig& operator=(const LocalRemoteConfig&) = delete;

    void SetDefaults(const RemoteValues& defaults) override;
    RemoteConfigInfo Info() const override { return info_; }
    void Activate() override;
    std::optional<double> GetValue(std::string_view key) const override;

    const RemoteValues& Defaults() const { return defaults_; }
    int FetchCount() const { return fetchCount_; }
    int ActivateCount() const { return activateCount_; }
    double LastCacheExpiration() const { return lastCacheExpiration_; }

protected:
    // Runs `answer` at the start of the frame `frames` frames from now (at least 1).
    void AnswerLater(int frames, std::function<void()> answer);
    // Records a fetch request, then answers it with `result` after `frames` frames.
    void FinishFetchLater(double cacheExpirationSeconds, int frames, std::function<FetchResult()> result,
                          FetchCallback done);

private:
    void Apply(const FetchResult& result);

    StandInClock clock_;
    RemoteValues defaults_;
    std::map<std::string, double, std::less<>> fetched_;
    std::map<std::string, double, std::less<>> active_;
    bool hasFetched_ = false;
    RemoteConfigInfo info_;
    int fetchCount_ = 0;
    int activateCount_ = 0;
    double lastCacheExpiration_ = -1.0;
};

}  // namespace engine
