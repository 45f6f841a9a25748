#pragma once

#include "2_Toolkit/Database/ConfigCollection.h"
#include "2_Toolkit/Database/ConfigReader.h"

// The base numbers every car shares: tank, acceleration, top speed and fuel burn.
class CarStatsConfig : public ConfigCollection {
    VS_CONFIG_COLLECTION(CarStatsConfig)

public:
    float BaseFuelCapacity = 100.f;
    float BaseAccelerateRate = 20.f;
    float BaseMaxSpeed = 220.f;
    float BaseFuelConsumption = 2.f;

    // Largest value any of the four may take: keeps a drive's sums finite.
    static constexpr float kLimit = 1.0e6f;

    // All four are required: finite, the capacity, rate and top speed above zero, the
    // consumption zero or more, none above kLimit.
    bool Read(ConfigReader& reader, const ConfigReader::Json& json);
};
