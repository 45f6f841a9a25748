/*
 * Plays back queued answers for dependency checks and fetches, first in, first out, using each
 * entry once. The call takes its entry at once, or a built-in answer when the queue is empty, and
 * the callback then goes with the entry's frame count to AnswerLater or FinishFetchLater.
 */
#include "engine/services/remote_config/scripted_remote_config.h"

#include <stdexcept>
#include <utility>

namespace engine {

void ScriptedRemoteConfig::QueueCheck(DependencyStatus status, int frames) { checks_.push_back({status, frames, {}}); }

void ScriptedRemoteConfig::QueueCheckThrows(std::string message) {
    // An empty throwMessage marks an ordinary check, so without this text the queued entry would
    // not throw.
    if (message.empty()) message = "dependency check could not start";
    checks_.push_back({DependencyStatus::UnavailableOther, 1, std::move(message)});
}

void ScriptedRemoteConfig::QueueFetch(FetchResult result, int frames) { fetches_.push_back({std::move(result), frames}); }

void ScriptedRemoteConfig::CheckAndFixDependencies(CheckCallback done) {
    ++checkCount_;
    CheckScript script{DependencyStatus::Available, 1, {}};
    if (!checks_.empty()) {
        script = std::move(checks_.front());
        checks_.pop_front();
    }
    // The call is already counted and its entry removed, so a retry gets the next answer.
    if (!script.throwMessage.empty()) throw std::runtime_error(script.throwMessage);
    AnswerLater(script.frames, [status = script.status, done = std::move(done)] {
        if (done) done(status);
    });
}

void ScriptedRemoteConfig::Fetch(double cacheExpirationSeconds, FetchCallback done) {
    FetchScript script{FetchResult::Error(), 1};
    if (!fetches_.empty()) {
        script = std::move(fetches_.front());
        fetches_.pop_front();
    }
    FinishFetchLater(
        cacheExpirationSeconds, script.frames, [result = std::move(script.result)] { return result; }, std::move(done));
}

}  // namespace engine
