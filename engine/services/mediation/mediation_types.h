#pragma once

#include <string>

namespace engine {

// What the mediation service tells about one ad with each of its events.
struct MediationAdInfo {
    std::string networkName;       // the network that filled the ad
    std::string adUnitIdentifier;  // the unit it was loaded for
    std::string adFormat;          // "INTER", "REWARDED"
    std::string placement;         // as the service reports it; empty when none was given
    double revenue = 0.0;          // of this impression, in US dollars

    friend bool operator==(const MediationAdInfo&, const MediationAdInfo&) = default;
};

// Why a load or a display failed.
struct MediationErrorInfo {
    int code = 0;
    std::string message;

    // The text form the game logs: "code <code>: <message>".
    std::string ToString() const;

    friend bool operator==(const MediationErrorInfo&, const MediationErrorInfo&) = default;
};

// What a rewarded ad grants once watched.
struct MediationReward {
    std::string label;
    int amount = 0;

    friend bool operator==(const MediationReward&, const MediationReward&) = default;
};

}  // namespace engine
