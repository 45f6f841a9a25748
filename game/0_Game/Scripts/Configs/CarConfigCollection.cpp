#include "0_Game/Scripts/Configs/CarConfigCollection.h"

const CarConfig* CarConfigCollection::GetItem(int index) const {
    if (index < 0 || index >= GetCount()) return nullptr;
    return &ListCars[static_cast<std::size_t>(index)];
}

const CarConfig* CarConfigCollection::GetConfig(CarType id) const {
    for (const auto& car : ListCars)
        if (car.id == id) return &car;
    return nullptr;
}
