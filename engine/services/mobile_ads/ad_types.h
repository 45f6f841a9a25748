#pragma once

#include <cstdint>
#include <string>

// Values shared by every kind of mobile ad (app-open, banner, interstitial, native).
namespace engine {

enum class ScreenOrientation { Portrait, Landscape };

// What an ad earned: the amount in millionths of the currency unit.
struct AdValue {
    std::int64_t valueMicros = 0;
    std::string currencyCode;

    friend bool operator==(const AdValue&, const AdValue&) = default;
};

// Targeting of an ad request; the game always sends an empty one.
struct AdRequest {};

// Why a load failed. Messages never hold ad unit identifiers.
struct LoadAdError {
    std::string message;
    int code = 0;
};

// Why a loaded ad could not be shown.
struct AdError {
    std::string message;
    int code = 0;
};

// Data of an ad event delivered with its sender.
struct AdEventArgs {};

}  // namespace engine
