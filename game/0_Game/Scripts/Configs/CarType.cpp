/*
 * Converts between car types and their names through one table indexed by the enum's number.
 */
#include "0_Game/Scripts/Configs/CarType.h"

#include <array>
#include <string>

namespace {

// The order must follow the enum: VenenoRs is 10, so its name stands at index 10.
constexpr std::array<std::string_view, 15> kNames = {
    "Bolide", "Camaro", "Laferarri", "LamAven", "Lykan",    "Mclaren", "Tesla", "R8",
    "Sian",   "Veneno", "VenenoRs",  "Bugatti", "Ferrari", "Lambor",  "None"};

}  // namespace

std::string CarTypeName(CarType type) {
    const auto index = static_cast<std::int64_t>(type);
    if (index >= 0 && index < static_cast<std::int64_t>(kNames.size()))
        return std::string(kNames[static_cast<std::size_t>(index)]);
    // Unknown numbers come only from newer saved records; show them as numbers.
    return std::to_string(index);
}

// Needs an exact match, including case, and leaves out untouched when it fails. "None" is accepted
// as a name.
bool ParseCarType(std::string_view name, CarType& out) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) {
            out = static_cast<CarType>(i);
            return true;
        }
    return false;
}
