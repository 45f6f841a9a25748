/*
 * Lists the engine states and turns each into constant text, usable at compile time.
 */
#pragma once

#include <string_view>

// The car engine's states.
enum class CarStateName { Stop = 0, Idle = 1, Accelerate = 2, Brake = 3 };

constexpr std::string_view CarStateNameText(CarStateName name) {
    switch (name) {
        case CarStateName::Stop: return "Stop";
        case CarStateName::Idle: return "Idle";
        case CarStateName::Accelerate: return "Accelerate";
        case CarStateName::Brake: return "Brake";
    }
    // Reached only by a value outside the four names, such as one cast from an int.
    return "?";
}
