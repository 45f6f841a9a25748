#include "engine/services/remote_config/local_remote_config.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/core/engine.h"
#include "engine/platform/log.h"

namespace engine {

FetchResult FetchResult::Success(RemoteValues values) {
    FetchResult result;
    result.outcome = FetchOutcome::Completed;
    result.status = LastFetchStatus::Success;
    result.reason = FetchFailureReason::Invalid;
    result.values = std::move(values);
    return result;
}

FetchResult FetchResult::Error() { return {}; }

FetchResult FetchResult::Throttled(RemoteClock::time_point until) {
    FetchResult result;
    result.reason = FetchFailureReason::Throttled;
    result.throttledUntil = until;
    return result;
}

FetchResult FetchResult::Cancelled() {
    FetchResult result;
    result.outcome = FetchOutcome::Cancelled;
    result.status = LastFetchStatus::Pending;
    result.reason = FetchFailureReason::Invalid;
    return result;
}

LocalRemoteConfig::LocalRemoteConfig(Engine& engine) : engine_(engine) {
    hook_ = engine_.AddFrameHook(FramePhase::Input, [this] { OnFrame(); });
}

LocalRemoteConfig::~LocalRemoteConfig() {
    *alive_ = false;
    engine_.RemoveFrameHook(hook_);
}

void LocalRemoteConfig::SetDefaults(const RemoteValues& defaults) { defaults_ = defaults; }

void LocalRemoteConfig::Activate() {
    ++activateCount_;
    if (!hasFetched_) return;
    active_ = fetched_;
}

std::optional<double> LocalRemoteConfig::GetValue(std::string_view key) const {
    if (const auto it = active_.find(key); it != active_.end()) return it->second;
    for (const auto& [name, value] : defaults_)
        if (name == key) return value;
    return std::nullopt;
}

void LocalRemoteConfig::AnswerLater(int frames, std::function<void()> answer) {
    if (!answer) return;
    pending_.push_back({engine_.time().frameCount, std::max(frames, 1), std::move(answer)});
}

void LocalRemoteConfig::FinishFetchLater(double cacheExpirationSeconds, int frames,
                                         std::function<FetchResult()> result, FetchCallback done) {
    ++fetchCount_;
    lastCacheExpiration_ = cacheExpirationSeconds;
    info_.lastFetchStatus = LastFetchStatus::Pending;
    AnswerLater(frames, [this, result = std::move(result), done = std::move(done)] {
        const FetchResult outcome = result ? result() : FetchResult::Error();
        Apply(outcome);
        if (done) done(outcome.outcome);
    });
}

void LocalRemoteConfig::Apply(const FetchResult& result) {
    info_.lastFetchStatus = result.status;
    info_.lastFetchFailureReason = result.reason;
    if (result.status == LastFetchStatus::Success) {
        fetched_.clear();
        for (const auto& [key, value] : result.values) fetched_.insert_or_assign(key, value);
        hasFetched_ = true;
        info_.fetchTime = result.fetchTime.value_or(RemoteClock::now());
    }
    if (result.status == LastFetchStatus::Failure && result.reason == FetchFailureReason::Throttled)
        info_.throttledEndTime = result.throttledUntil;
}

void LocalRemoteConfig::OnFrame() {
    if (pending_.empty()) return;
    // Answers may ask for more answers; those wait for a later frame.
    const int frame = engine_.time().frameCount;
    std::vector<std::function<void()>> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->addedInFrame != frame && --it->framesLeft <= 0) {
            due.push_back(std::move(it->answer));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    const std::shared_ptr<bool> alive = alive_;
    for (auto& answer : due) {
        if (!*alive) return;  // an answer replaced this service
        try {
            answer();
        } catch (const std::exception& e) {
            Log::Exception(e);
        } catch (...) {
            Log::Exception("A remote-configuration answer threw an unknown exception");
        }
    }
}

}  // namespace engine
