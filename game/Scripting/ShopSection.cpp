// The `shop` section of a scripted run's dump, while the bike shop shows: its rows in list
// order (each bike with whether it is bought, each ad row) and where the list is scrolled.
#include "0_Game/Scripts/Views/BikeSelection/BikeSelectScreen.h"
#include "0_Game/Scripts/Views/BikeSelection/BikeUIItem.h"
#include "engine/scripting/dump_sections.h"

namespace {

void WriteShop(engine::Engine& e, nlohmann::ordered_json& out) {
    const BikeSelectScreen* shop = e.FindObjectOfType<BikeSelectScreen>();
    if (!shop || !shop->_isShowing) return;
    const engine::ScrollRect* scroll = shop->_bikesScrollRect.Get();
    const engine::RectTransform* content = scroll ? scroll->content() : nullptr;
    if (!content) return;
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (const engine::GameObject* row : content->gameObject().Children()) {
        if (!row->activeSelf()) continue;
        if (const BikeUIItem* bike = row->GetComponent<BikeUIItem>())
            rows.push_back({{"bike", bike->Id()}, {"price", bike->_bikePrice}, {"bought", bike->_isUnlocked}});
        else if (row->GetComponent<NativeAdItem>())
            rows.push_back({{"ad", true}});
    }
    out["rows"] = rows;
    out["scroll"] = scroll->verticalNormalizedPosition();
}

}  // namespace

VS_DUMP_SECTION("shop", &WriteShop);
