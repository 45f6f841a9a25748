/*
 * Builds the application's identity by laying non-empty settings over the defaults a new AppInfo
 * already holds, so neither value ends up empty.
 */
#include "engine/platform/app_info.h"

namespace engine {

AppInfo AppInfo::FromSettings(const Settings& settings) {
    AppInfo info;
    if (std::string id = settings.GetString(kIdentifierKey); !id.empty()) info.identifier_ = std::move(id);
    if (std::string name = settings.GetString(kProductNameKey); !name.empty()) info.productName_ = std::move(name);
    return info;
}

AppInfo AppInfo::Current() { return FromSettings(Settings::Current()); }

}  // namespace engine
