// The `lists` section of a scripted run's dump: the native-ad items of every shown screen, in
// list order, each as the headline of the ad it shows (null while it shows its placeholder).
#include "2_Toolkit/UI/GameScreen.h"
#include "engine/scripting/dump_sections.h"

namespace {

nlohmann::ordered_json NativeItem(const NativeAdItem& item) {
    const engine::Text* headline = item.headline.Get();
    return item.hasAD && headline ? nlohmann::ordered_json(headline->text()) : nlohmann::ordered_json();
}

void WriteLists(engine::Engine& e, nlohmann::ordered_json& out) {
    for (const GameScreen* screen : e.FindObjectsOfType<GameScreen>()) {
        if (!screen->_isShowing) continue;
        nlohmann::ordered_json native = nlohmann::ordered_json::array();
        if (const NativeAdItem* item = screen->nativeAdItem.Get()) native.push_back(NativeItem(*item));
        for (const auto& ref : screen->listNativeAdItems)
            if (const NativeAdItem* item = ref.Get()) native.push_back(NativeItem(*item));
        if (!native.empty()) out[screen->Key()]["native"] = std::move(native);
    }
}

}  // namespace

VS_DUMP_SECTION("lists", &WriteLists);
