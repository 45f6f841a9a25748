// The `lists` section of a scripted run's dump, per shown screen: its native-ad items in list
// order, each as the headline of the ad it shows (null while it shows its placeholder), and
// the shown entries of its scroll lists in order (rows by their first label, native-ad items
// by their headline).
#include <string>
#include <vector>

#include "2_Toolkit/UI/GameScreen.h"
#include "engine/scripting/dump_sections.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"

namespace {

using Json = nlohmann::ordered_json;

Json NativeItem(const NativeAdItem& item) {
    const engine::Text* headline = item.headline.Get();
    return item.hasAD && headline ? Json(headline->text()) : Json();
}

// The first non-empty label shown in the object's subtree.
std::string FirstLabel(const engine::GameObject& object) {
    if (auto* text = object.GetComponent<engine::Text>(); text && !text->text().empty()) return text->text();
    for (const engine::GameObject* child : object.Children()) {
        if (!child->activeSelf()) continue;
        if (std::string label = FirstLabel(*child); !label.empty()) return label;
    }
    return {};
}

// The shown entries of every scroll list on the screen, in child order.
Json ListItems(const GameScreen& screen) {
    Json items = Json::array();
    std::vector<engine::ScrollRect*> scrolls;
    screen.gameObject().GetComponentsInChildren<engine::ScrollRect>(scrolls);
    for (const engine::ScrollRect* scroll : scrolls) {
        const engine::RectTransform* content = scroll->content();
        if (!content) continue;
        for (const engine::GameObject* child : content->gameObject().Children()) {
            if (!child->activeSelf()) continue;
            if (const auto* ad = child->GetComponent<NativeAdItem>()) items.push_back({{"ad", NativeItem(*ad)}});
            else items.push_back({{"row", FirstLabel(*child)}});
        }
    }
    return items;
}

void WriteLists(engine::Engine& e, Json& out) {
    for (const GameScreen* screen : e.FindObjectsOfType<GameScreen>()) {
        if (!screen->_isShowing) continue;
        Json native = Json::array();
        if (const NativeAdItem* item = screen->nativeAdItem.Get()) native.push_back(NativeItem(*item));
        for (const auto& ref : screen->listNativeAdItems)
            if (const NativeAdItem* item = ref.Get()) native.push_back(NativeItem(*item));
        if (!native.empty()) out[screen->Key()]["native"] = std::move(native);
        if (Json items = ListItems(*screen); !items.empty()) out[screen->Key()]["items"] = std::move(items);
    }
}

}  // namespace

VS_DUMP_SECTION("lists", &WriteLists);
