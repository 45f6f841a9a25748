#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The car models. The numbers are stored in saved records: never renumber them.
enum class CarType : std::int32_t {
    Bolide = 0,
    Camaro = 1,
    Laferarri = 2,
    LamAven = 3,
    Lykan = 4,
    Mclaren = 5,
    Tesla = 6,
    R8 = 7,
    Sian = 8,
    Veneno = 9,
    VenenoRs = 10,
    Bugatti = 11,
    Ferrari = 12,
    Lambor = 13,
    None = 14,
};

// The value's name as the player sees it; a number outside the list gives its digits.
std::string CarTypeName(CarType type);
// The car type named so, or false.
bool ParseCarType(std::string_view name, CarType& out);
