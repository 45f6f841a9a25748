#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/services/remote_config/remote_config_types.h"

namespace engine {

class Engine;

// The remote-configuration service the game talks to: a start-up dependency check, defaults,
// fetch, activate and values by key. Main thread only. Answers (check results, fetch ends)
// always come on a later frame of the main loop, never inside the call that asked.
class RemoteConfigService {
public:
    using CheckCallback = std::function<void(DependencyStatus)>;
    using FetchCallback = std::function<void(FetchOutcome)>;

    virtual ~RemoteConfigService() = default;

    // Checks (and would repair) what the service needs; `done` gets the result later. May
    // throw when the check cannot even be started.
    virtual void CheckAndFixDependencies(CheckCallback done) = 0;
    // The values used for keys that nothing fetched and activated holds. Replaces earlier
    // defaults.
    virtual void SetDefaults(const RemoteValues& defaults) = 0;
    // Asks the server for fresh values; fetched values are held apart until Activate.
    // `cacheExpirationSeconds` 0 asks for a fresh fetch, subject to the service's throttling.
    virtual void Fetch(double cacheExpirationSeconds, FetchCallback done) = 0;
    virtual RemoteConfigInfo Info() const = 0;
    // Makes the last fetched values the active ones.
    virtual void Activate() = 0;
    // The active value of a key, else its default, else nothing.
    virtual std::optional<double> GetValue(std::string_view key) const = 0;

    // The current engine's service: the one installed, else the local file form made from
    // the settings ("remote_config.file").
    static RemoteConfigService& Current();
    static RemoteConfigService& Of(Engine& engine);
    // Replaces the engine's service (pending answers of the old one are dropped).
    static RemoteConfigService& Install(Engine& engine, std::unique_ptr<RemoteConfigService> service);
    template <class T, class... Args>
    static T& Install(Engine& engine, Args&&... args) {
        auto made = std::make_unique<T>(engine, std::forward<Args>(args)...);
        T& ref = *made;
        Install(engine, std::move(made));
        return ref;
    }
};

}  // namespace engine
