#pragma once

#include <string>
#include <string_view>

#include "engine/platform/settings.h"

namespace engine {

// Who the application is: its identifier (reverse-domain style) and the name shown to the
// player. Both come from settings ("app.identifier", "app.product_name"); missing or empty
// values give the defaults.
class AppInfo {
public:
    static constexpr std::string_view kDefaultIdentifier = "com.vehicle.simulator";
    static constexpr std::string_view kDefaultProductName = "Vehicle Simulator";
    static constexpr std::string_view kIdentifierKey = "app.identifier";
    static constexpr std::string_view kProductNameKey = "app.product_name";

    AppInfo() = default;
    static AppInfo FromSettings(const Settings& settings);
    // From Settings::Current().
    static AppInfo Current();

    const std::string& Identifier() const { return identifier_; }
    const std::string& ProductName() const { return productName_; }

private:
    std::string identifier_{kDefaultIdentifier};
    std::string productName_{kDefaultProductName};
};

}  // namespace engine
