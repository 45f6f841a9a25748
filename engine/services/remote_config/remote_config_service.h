#pragma once

#include "engine/services/installable_service.h"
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
class RemoteConfigService : public InstallableService<RemoteConfigService> {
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

    // The form used until another is installed: values served from the file named by "remote_config.file".
    static std::unique_ptr<RemoteConfigService> MakeDefault(Engine& engine);
};

}  // namespace engine
