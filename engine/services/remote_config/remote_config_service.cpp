/*
 * Makes the default remote configuration service, backed by a file whose path is taken from the
 * current settings once, at creation.
 */
#include "engine/services/remote_config/remote_config_service.h"

#include "engine/core/engine.h"
#include "engine/platform/settings.h"
#include "engine/services/remote_config/file_remote_config.h"

namespace engine {

std::unique_ptr<RemoteConfigService> RemoteConfigService::MakeDefault(Engine& engine) {
    return std::make_unique<FileRemoteConfig>(engine, FileRemoteConfig::PathFromSettings(Settings::Current()));
}

}  // namespace engine
