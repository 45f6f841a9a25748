/*
 * Lists the four engine states a bike can be in and gives each one its text for log and error
 * messages.
 */
#pragma once

#include <string_view>

enum class BikeStateKey { Stop = 0, Idle = 1, Accelerating = 2, Brake = 3 };

constexpr std::string_view BikeStateName(BikeStateKey key) {
    switch (key) {
        case BikeStateKey::Stop: return "Stop";
        case BikeStateKey::Idle: return "Idle";
        case BikeStateKey::Accelerating: return "Accelerating";
        case BikeStateKey::Brake: return "Brake";
    }
    return "";
}
