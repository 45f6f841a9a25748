// The `carList` section of a scripted run's dump, while the car list shows: the selected car,
// the locked tiles in list order, where the large picture stands and whether it is moving.
#include <string>

#include "0_Game/Scripts/Views/CarSimMode/CarSelectScreen/CarItem.h"
#include "0_Game/Scripts/Views/CarSimMode/CarSelectScreen/CarSelectScreen.h"
#include "engine/scripting/dump_sections.h"

namespace {

void WriteCarList(engine::Engine& e, nlohmann::ordered_json& out) {
    const CarSelectScreen* list = e.FindObjectOfType<CarSelectScreen>();
    if (!list || !list->_isShowing) return;
    const CarItem* selected = list->_currentSelectedCarItem.Get();
    out["selected"] = selected ? nlohmann::ordered_json(CarTypeName(selected->Config().id)) : nullptr;
    nlohmann::ordered_json locked = nlohmann::ordered_json::array();
    for (const auto& ref : list->_carItems)
        if (const CarItem* item = ref.Get(); item && !item->IsUnlocked()) locked.push_back(CarTypeName(item->Config().id));
    out["locked"] = locked;
    if (const engine::RectTransform* picture = list->rectTfCar.Get()) {
        const engine::Vector2 at = picture->anchoredPosition();
        out["picture"] = {at.x, at.y};
    } else {
        out["picture"] = nullptr;
    }
    out["moving"] = list->IsPictureMoving();
}

}  // namespace

VS_DUMP_SECTION("carList", &WriteCarList);
