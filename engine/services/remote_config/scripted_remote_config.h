#pragma once

#include <deque>
#include <string>

#include "engine/services/remote_config/local_remote_config.h"

namespace engine {

// Remote configuration for tests and scripts: each check and fetch takes the next queued
// answer (and how many frames it takes to arrive). With nothing queued a check finds the
// service available and a fetch fails with an error, as offline, both on the next frame.
class ScriptedRemoteConfig final : public LocalRemoteConfig {
public:
    explicit ScriptedRemoteConfig(Engine& engine) : LocalRemoteConfig(engine) {}

    void QueueCheck(DependencyStatus status, int frames = 1);
    // The next check throws this message while being started.
    void QueueCheckThrows(std::string message);
    void QueueFetch(FetchResult result, int frames = 1);

    int CheckCount() const { return checkCount_; }

    void CheckAndFixDependencies(CheckCallback done) override;
    void Fetch(double cacheExpirationSeconds, FetchCallback done) override;

private:
    struct CheckScript {
        DependencyStatus status;
        int frames;
        std::string throwMessage;  // not empty: starting the check throws
    };
    struct FetchScript {
        FetchResult result;
        int frames;
    };

    std::deque<CheckScript> checks_;
    std::deque<FetchScript> fetches_;
    int checkCount_ = 0;
};

}  // namespace engine
