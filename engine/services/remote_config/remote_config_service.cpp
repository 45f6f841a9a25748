#include "engine/services/remote_config/remote_config_service.h"

#include "engine/core/engine.h"
#include "engine/platform/settings.h"
#include "engine/services/remote_config/file_remote_config.h"

namespace engine {
namespace {

// Holds the engine's remote-configuration service for the engine's lifetime.
class RemoteConfigSlot final : public EngineService {
public:
    explicit RemoteConfigSlot(Engine& engine) : engine_(engine) {}

    RemoteConfigService& Get() {
        if (!service_) service_ = std::make_unique<FileRemoteConfig>(engine_, FileRemoteConfig::PathFromSettings(Settings::Current()));
        return *service_;
    }
    void Set(std::unique_ptr<RemoteConfigService> service) { service_ = std::move(service); }

private:
    Engine& engine_;
    std::unique_ptr<RemoteConfigService> service_;
};

}  // namespace

RemoteConfigService& RemoteConfigService::Current() { return Of(Engine::Current()); }

RemoteConfigService& RemoteConfigService::Of(Engine& engine) { return engine.Service<RemoteConfigSlot>().Get(); }

RemoteConfigService& RemoteConfigService::Install(Engine& engine, std::unique_ptr<RemoteConfigService> service) {
    RemoteConfigSlot& slot = engine.Service<RemoteConfigSlot>();
    slot.Set(std::move(service));  // null: the default form is made again on next use
    return slot.Get();
}

}  // namespace engine
