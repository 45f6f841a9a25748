#pragma once

#include <vector>

#include "0_Game/Scripts/Configs/CarConfig.h"
#include "2_Toolkit/Database/ConfigCollection.h"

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
};
