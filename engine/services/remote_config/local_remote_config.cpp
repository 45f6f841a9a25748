/*
 * Holds three sets of values: defaults, the latest successful fetch, and the active ones that
 * GetValue looks in first. A fetch is recorded at once and answered on a later frame, where its
 * result is stored before the caller's callback runs. Fetched values stay invisible to GetValue
 * until Activate copies them over.
 */
#include "engine/services/remote_config/local_remote_config.h"

#include <utility>

#include "engine/core/engine.h"
#include "engine/platform/log.h"
#include "engine/platform/network.h"

namespace engine {

FetchResult FetchResult::Success(RemoteValues values) {
    FetchResult result;
    result.outcome = FetchOutcome::Completed;
    result.status = LastFetchStatus::Success;
    result.reason = FetchFailureReason::Invalid;
    result.values = std::move(values);
    return result;
}

// The member defaults of FetchResult already describe a faulted fetch.
FetchResult FetchResult::Error() { return {}; }

FetchResult FetchResult::Throttled(RemoteClock::time_point until) {
    FetchResult result;
    result.reason = FetchFailureReason::Throttled;
    result.throttledUntil = until;
    return result;
}

// With the status left at pending, Apply changes neither the fetched values nor the fetch time.
FetchResult FetchResult::Cancelled() {
    FetchResult result;
    result.outcome = FetchOutcome::Cancelled;
    result.status = LastFetchStatus::Pending;
    result.reason = FetchFailureReason::Invalid;
    return result;
}

LocalRemoteConfig::LocalRemoteConfig(Engine& engine) : clock_(engine) {}

LocalRemoteConfig::~LocalRemoteConfig() = default;

void LocalRemoteConfig::SetDefaults(const RemoteValues& defaults) { defaults_ = defaults; }

void LocalRemoteConfig::Activate() {
    ++activateCount_;
    if (!hasFetched_) return;
    // Replaces the whole set, so a key missing from the latest fetch falls back to its default.
    active_ = fetched_;
}

std::optional<double> LocalRemoteConfig::GetValue(std::string_view key) const {
    if (const auto it = active_.find(key); it != active_.end()) return it->second;
    // The defaults are a list, so the first entry wins if a name occurs twice.
    for (const auto& [name, value] : defaults_)
        if (name == key) return value;
    return std::nullopt;
}

void LocalRemoteConfig::AnswerLater(int frames, std::function<void()> answer) {
    clock_.AfterFrames(frames, std::move(answer));
}

void LocalRemoteConfig::FinishFetchLater(double cacheExpirationSeconds, int frames,
                                         std::function<FetchResult()> result, FetchCallback done) {
    ++fetchCount_;
    // Only recorded: it does not make a later fetch reuse held values.
    lastCacheExpiration_ = cacheExpirationSeconds;
    info_.lastFetchStatus = LastFetchStatus::Pending;
    // Without a network the request never reaches the service: it fails like a real one, and
    // the values held so far stay.
    const bool offline = Network::Reachability() == NetworkReachability::NotReachable;
    // The network state is the one seen when the fetch was requested, not when it is answered.
    AnswerLater(frames, [this, offline, result = std::move(result), done = std::move(done)] {
        if (offline) Log::Info("Remote configuration fetch failed: no network connection");
        const FetchResult outcome = offline ? FetchResult::Error() : result ? result() : FetchResult::Error();
        // Applied before the callback, so the caller can read Info or call Activate from inside
        // it.
        Apply(outcome);
        if (done) done(outcome.outcome);
    });
}

void LocalRemoteConfig::Apply(const FetchResult& result) {
    info_.lastFetchStatus = result.status;
    info_.lastFetchFailureReason = result.reason;
    if (result.status == LastFetchStatus::Success) {
        fetched_.clear();
        // A key that occurs twice keeps its last value.
        for (const auto& [key, value] : result.values) fetched_.insert_or_assign(key, value);
        hasFetched_ = true;
        info_.fetchTime = result.fetchTime.value_or(RemoteClock::now());
    }
    // Other outcomes leave the previous end time in place.
    if (result.status == LastFetchStatus::Failure && result.reason == FetchFailureReason::Throttled)
        info_.throttledEndTime = result.throttledUntil;
}

}  // namespace engine
