#include <string>

#include "0_Game/Scripts/Views/RefuelScreen.h"
#include "2_Toolkit/UI/RateUsScreen.h"
#include "Scenes/GameScenes.h"
#include "Scenes/SceneKit.h"

namespace GameScenes {

using namespace scenekit;

namespace {

// A dimmed backdrop that also keeps taps from reaching the screen beneath.
engine::Image& MakeBackdrop(engine::GameObject& root) {
    return MakeImage(root, "Backdrop", Stretch(), engine::Color{0.f, 0.f, 0.f, 0.6f});
}

engine::GameObject& MakePanel(engine::Engine& e, engine::GameObject& root, engine::Vector2 size) {
    return MakeImage(root, "Panel", Centered({0, 0}, size), engine::Color::White(), SpriteOrNull(e, "ui/panel"))
        .gameObject();
}

RefuelScreen& BuildRefuel(engine::Engine& e) {
    RefuelScreen& view = MakeScreen<RefuelScreen>(e, "RefuelScreen", SortingOrder::kRefuel);
    engine::GameObject& root = view.gameObject();
    MakeBackdrop(root);
    engine::GameObject& panel = MakePanel(e, root, {860, 820});
    MakeImage(panel, "FuelIcon", Centered({0, 230}, {200, 200}), palette::Accent, SpriteOrNull(e, "ui/icons/icon_fuel"));
    MakeLocalizedText(panel, "Title", Centered({0, 60}, {780, 110}), "refuel.title", 72, palette::Background);
    MakeLocalizedText(panel, "Message", Centered({0, -50}, {760, 110}), "refuel.message", 44, palette::Panel);
    view._refuelButton = &MakeButton(panel, "RefuelButton", Centered({0, -260}, {600, 160}), engine::Color::White(),
                                     "refuel.button", SpriteOrNull(e, "ui/button_orange"));
    return view;
}

RateUsScreen& BuildRateUs(engine::Engine& e) {
    RateUsScreen& view = MakeScreen<RateUsScreen>(e, "RateUsScreen", SortingOrder::kRateUs);
    engine::GameObject& root = view.gameObject();
    MakeBackdrop(root);
    engine::GameObject& panel = MakePanel(e, root, {900, 760});
    MakeLocalizedText(panel, "Title", Centered({0, 230}, {820, 110}), "rateus.title", 68, palette::Background);
    MakeLocalizedText(panel, "Message", Centered({0, 120}, {800, 90}), "rateus.message", 44, palette::Panel);
    view.btnClose = &MakeButton(panel, "CloseButton", Centered({380, 310}, {110, 110}), palette::Muted, {},
                                SpriteOrNull(e, "ui/icons/icon_close"));
    return view;
}

}  // namespace

void BuildGameplayOverlays(engine::Engine& e, ScreenList& screens) {
    RefuelScreen& refuel = BuildRefuel(e);
    RateUsScreen& rateUs = BuildRateUs(e);
    screens.views.insert(screens.views.end(), {&refuel, &rateUs});
}

}  // namespace GameScenes
