#pragma once

#include <string_view>

// The attribution service's names for the ad services whose revenue it is told about (the
// mediation network of an ad-revenue report).
namespace engine::attribution_networks {

inline constexpr std::string_view kMediation = "mediation";
inline constexpr std::string_view kMobileAds = "mobile_ads";

}  // namespace engine::attribution_networks
