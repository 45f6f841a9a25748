#pragma once

#include <string>

// A car's texts; only the name is shown (on its tile).
struct CarInfoConfig {
    std::string carName;
    std::string Manufacturer;
    std::string Production;
    std::string Class;
    std::string Engine;
};
