#pragma once

#include <vector>

#include "0_Game/Scripts/Configs/CarConfig.h"
#include "2_Toolkit/Database/ConfigCollection.h"
#include "2_Toolkit/Database/ConfigReader.h"

// The cars in display order.
class CarConfigCollection : public ConfigCollection {
    VS_CONFIG_COLLECTION(CarConfigCollection)

public:
    std::vector<CarConfig> ListCars;

    int GetCount() const { return static_cast<int>(ListCars.size()); }
    // Null for an index outside the list.
    const CarConfig* GetItem(int index) const;
    // The first car of that type, or null.
    const CarConfig* GetConfig(CarType id) const;

    std::vector<const engine::SoundAsset*> SoundsUsed() const override;

    // Reads the catalogue from its data file's JSON. Every car needs an id (a CarType name
    // or number, listed once), its info with a name, a picture, a 3D model and a steering
    // wheel template, a horn and an engine-start sound.
    bool Read(ConfigReader& reader, const ConfigReader::Json& json);
};
