#pragma once

#include <string_view>

namespace engine {

// Reports what an ad stand-in did as an "ad" observation: its format ("banner",
// "interstitial", "app_open", ...), the action ("loaded", "load_failed", "shown",
// "show_failed", "closed", "hidden", "destroyed") and, for failures, the error's text.
void ObserveAd(std::string_view format, std::string_view action, std::string_view error = {});

}  // namespace engine
