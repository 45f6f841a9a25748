#pragma once

#include <vector>

#include "0_Game/Scripts/Configs/BikeConfig.h"
#include "2_Toolkit/Database/ConfigCollection.h"
#include "2_Toolkit/Database/ConfigReader.h"

// Every bike, in the shop's order.
class BikeConfigCollection : public ConfigCollection {
    VS_CONFIG_COLLECTION(BikeConfigCollection)

public:
    std::vector<BikeConfig> Configs;

    // The first bike with that id, or null.
    const BikeConfig* GetBike(int bikeId) const;

    std::vector<const engine::SoundAsset*> SoundsUsed() const override;

    // Reads the catalogue. Each bike needs a distinct id (together the ids run from 0 to
    // n - 1, as the shop places rows by id), a name, prices and sizes of 0 or
    // more, a tank, top speed and acceleration above 0, a ride template holding the bike's
    // controller with all four engine states, and an up sound with at least one clip (the
    // high sound starts when the up sound's first clip ends).
    bool Read(ConfigReader& reader, const ConfigReader::Json& json);
};
