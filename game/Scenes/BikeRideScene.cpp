/*
 * Builds the two screens of the bike ride and appends them to the scene's list, the ride screen
 * first. The builders create objects through the scene kit and write their addresses into the
 * fields of the screen components. Objects under one parent are created in the order they should
 * be layered, so moving a call can change what covers what. The choices of the background popup
 * come from the loaded catalogue, which has to be filled before the build for them to appear.
 */
#include <filesystem>
#include <string>

#include "0_Game/Scripts/Configs/BackgroundConfigCollection.h"
#include "0_Game/Scripts/Gameplay/BikeSimScreenBackground.h"
#include "0_Game/Scripts/Gameplay/BikeSimulatorGameplayController.h"
#include "0_Game/Scripts/Views/BikeSimulator/BikeInfoView.h"
#include "0_Game/Scripts/Views/BikeSimulator/GameplayView/BikeSimGameplayScreen.h"
#include "0_Game/Scripts/Views/BikeSimulator/GameplayView/ChangeBackgroundButton.h"
#include "0_Game/Scripts/Views/BikeSimulator/GameplayView/ChangeBackgroundPopup.h"
#include "2_Toolkit/Database/ConfigCatalogue.h"
#include "Scenes/BikeScenes.h"
#include "Scenes/SceneKit.h"
#include "engine/assets/asset_database.h"

namespace BikeScenes {

using namespace scenekit;

namespace {

// Anchored to the top edge, `size` tall, spanning the width less `inset` each side.
Layout TopStrip(float height, float inset = 0.f) {
    // The horizontal anchors sit at 0 and 1, so the size's x is a difference from the parent's
    // width: an inset of 20 gives -40. The pivot's y of 1 makes the strip hang down from the top
    // edge.
    return {{0.f, 1.f}, {1.f, 1.f}, {0.f, 0.f}, {-2.f * inset, height}, {0.5f, 1.f}};
}

// The icon is a child image inset by a fifth of the button's width, 24 for a width of 120. It
// ignores raycasts, so a tap on it reaches the button. The inset is read from the layout's size,
// so the layout needs a fixed width rather than a stretched one.
engine::Button& IconButton(engine::GameObject& parent, std::string name, const Layout& layout, std::string_view icon) {
    engine::Engine& e = parent.engine();
    engine::Button& button =
        MakeButton(parent, std::move(name), layout, engine::Color::White(), {}, SpriteOrNull(e, "ui/button_round"));
    MakeImage(button.gameObject(), "Icon", Stretch(layout.size.x * 0.2f), engine::Color::White(), SpriteOrNull(e, icon))
        .SetRaycastTarget(false);
    return button;
}

// The cast rests on the ID match alone, with no runtime type check, so the ID must belong to this
// one collection type. The catalogue keeps ownership of the result, and null means that no such
// collection is loaded.
const BackgroundConfigCollection* Backgrounds(engine::Engine& e) {
    for (const auto& collection : e.Service<LoadedCatalogue>().collections)
        if (collection && collection->ID() == BackgroundConfigCollection::kClassName)
            return static_cast<const BackgroundConfigCollection*>(collection.get());
    return nullptr;
}

// A background's small picture: the file beside it whose name ends in "_thumb", if any.
engine::SpritePtr Thumbnail(engine::Engine& e, const engine::SpritePtr& picture) {
    if (!picture || !picture->texture) return nullptr;
    auto& assets = e.Service<engine::AssetDatabase>();
    std::error_code ec;
    // The error_code overload reports a failure instead of throwing. A file at ui/bg/sea.png under
    // the asset root becomes "ui/bg/sea" and is looked up as "ui/bg/sea_thumb". With no relative
    // path the result is null, and the popup uses the full picture instead.
    std::filesystem::path relative = std::filesystem::relative(picture->texture->path, assets.Root(), ec);
    if (ec || relative.empty()) return nullptr;
    relative.replace_extension();
    auto thumb = assets.FindSprite(relative.generic_string() + "_thumb");
    return thumb ? thumb.Value() : nullptr;
}

// Makes the top panel and stores each control in the screen. Positions are offsets from the
// panel's centre: the four buttons on the right are 120 wide and 130 apart, which leaves a gap of
// 10 between neighbours.
void BuildTopPanel(BikeSimGameplayScreen& screen, engine::GameObject& root) {
    engine::Engine& e = root.engine();
    engine::Image& panel = MakeImage(root, "TopPanel", TopStrip(190.f), engine::Color{1.f, 1.f, 1.f, 0.92f},
                                     SpriteOrNull(e, "ui/panel_dark"));
    engine::GameObject& top = panel.gameObject();
    screen._topPanel = &top;
    screen._backButton = &IconButton(top, "BackButton", Centered({-460, -10}, {120, 120}), "ui/icons/icon_back");
    MakeImage(top, "Coin", Centered({-340, 20}, {64, 64}), engine::Color::White(), SpriteOrNull(e, "ui/icons/icon_coin"))
        .SetRaycastTarget(false);
    screen._currentMoneyTMP =
        &MakeText(top, "CurrentMoney", Centered({-170, 20}, {260, 70}), "0", 50, palette::Light, engine::TextAnchor::MiddleLeft);
    screen._moneyGetCountTMP =
        &MakeText(top, "MoneyGet", Centered({-170, -45}, {260, 60}), "+0$", 44, palette::Accent, engine::TextAnchor::MiddleLeft);
    screen._infoButton = &IconButton(top, "InfoButton", Centered({80, -10}, {120, 120}), "ui/icons/icon_info");
    screen._backgroundButton =
        &IconButton(top, "BackgroundButton", Centered({210, -10}, {120, 120}), "ui/icons/icon_picture");
    screen._hideUIButton = &IconButton(top, "HideUIButton", Centered({340, -10}, {120, 120}), "ui/icons/icon_hide");
    screen._settingButton = &IconButton(top, "SettingButton", Centered({470, -10}, {120, 120}), "ui/icons/icon_settings");
}

// Builds the popup on a full-screen shade and returns it inactive. If the background collection is
// missing, the popup still gets its card and close button, with an empty grid.
ChangeBackgroundPopup& BuildBackgroundPopup(engine::GameObject& root) {
    engine::Engine& e = root.engine();
    engine::Image& shade = MakeImage(root, "BackgroundPopup", Stretch(), engine::Color{0.f, 0.f, 0.f, 0.55f});
    auto* popup = shade.gameObject().AddComponent<ChangeBackgroundPopup>();
    engine::Image& card =
        MakeImage(shade.gameObject(), "Card", Centered({0, 0}, {940, 1080}), engine::Color::White(), SpriteOrNull(e, "ui/panel_dark"));
    popup->_closeButton = &IconButton(card.gameObject(), "CloseButton", Centered({400, 470}, {110, 110}), "ui/icons/icon_close");
    engine::GameObject& grid = MakeObject(card.gameObject(), "Choices", Centered({0, -40}, {860, 900}));
    if (const BackgroundConfigCollection* backgrounds = Backgrounds(e)) {
        const auto& list = backgrounds->Configs;
        for (std::size_t i = 0; i < list.size(); ++i) {
            // Even indices go left and odd ones right. The integer division happens before the
            // cast, so both items of a pair share a row: index 3 gives x 210 and y 230 - 1 * 460 =
            // -230. Frames 430 tall leave 30 between rows. Two rows fill the grid's height of 900;
            // a third would be centred at -690, outside it.
            const float x = (i % 2 == 0) ? -210.f : 210.f;
            const float y = 230.f - static_cast<float>(i / 2) * 460.f;
            engine::Image& frame =
                MakeImage(grid, "Choice" + std::to_string(list[i].Id), Centered({x, y}, {300, 430}), engine::Color::White());
            engine::GameObject& choice = frame.gameObject();
            engine::SpritePtr thumb = Thumbnail(e, list[i].Sprite);
            // The inset of 10 leaves the white frame visible as a border around the picture.
            MakeImage(choice, "Picture", Stretch(10.f), engine::Color::White(), thumb ? thumb : list[i].Sprite)
                .SetRaycastTarget(false);
            engine::Button& button = *choice.AddComponent<engine::Button>();
            // Without a transition the button leaves the frame's look alone; the frame is handed
            // to the choice component below.
            button.SetTransition(engine::Button::Transition::None);
            auto* item = choice.AddComponent<ChangeBackgroundButton>();
            item->_bgId = list[i].Id;
            item->_frameImage = &frame;
            popup->_changeBackgroundButtons.push_back(item);
        }
    }
    shade.gameObject().SetActive(false);
    return *popup;
}

// Creates the layers from back to front: picture, ride, top panel, show button and popup. The
// popup comes last so that it covers the rest.
BikeSimGameplayScreen& BuildRideScreen(engine::Engine& e) {
    BikeSimGameplayScreen& screen = MakeScreen<BikeSimGameplayScreen>(e, "BikeSimGameplayScreen", GameScenes::SortingOrder::kModeScreen);
    engine::GameObject& root = screen.gameObject();
    engine::Image& picture = MakeImage(root, "Background", Stretch(), engine::Color::White(), SpriteOrNull(e, "ui/background"));
    picture.SetRaycastTarget(false);
    auto* background = picture.gameObject().AddComponent<BikeSimScreenBackground>();
    background->_backgroundImage = &picture;
    screen._backgroundController = background;

    // The ride controller makes each bike as a child of its own object: here, between the
    // background and the top panel.
    MakeObject(root, "BikeRide", Stretch()).AddComponent<BikeSimulatorGameplayController>();

    BuildTopPanel(screen, root);
    // Anchored to the top right corner with its centre 90 in and 90 down, so a button of 120 keeps
    // a margin of 30. It is a child of the root, not of the top panel, and so does not depend on
    // the panel being shown.
    engine::Button& showUI = IconButton(root, "ShowUIButton", {{1.f, 1.f}, {1.f, 1.f}, {-90.f, -90.f}, {120.f, 120.f}, {0.5f, 0.5f}},
                                        "ui/icons/icon_show");
    screen._showUIButton = &showUI;
    showUI.gameObject().SetActive(false);
    screen._backgroundSelectPopup = &BuildBackgroundPopup(root);
    return screen;
}

// One labelled bar of the spec sheet.
void SpecBar(engine::GameObject& card, const char* name, float y, std::string_view icon, engine::Ref<engine::Text>& label,
             engine::Ref<engine::Image>& bar) {
    engine::Engine& e = card.engine();
    MakeImage(card, std::string(name) + "Icon", Centered({-340, y}, {84, 84}), palette::Accent, SpriteOrNull(e, icon))
        .SetRaycastTarget(false);
    // The label and the bar are returned through references to the view's own fields. Both are
    // placed from `y`: for 130 the value text sits at 180 and the bar at 120.
    label = &MakeText(card, std::string(name) + "Value", Centered({250, y + 50}, {260, 60}), "", 44, palette::Light,
                      engine::TextAnchor::MiddleRight);
    engine::Image& back =
        MakeImage(card, std::string(name) + "Bar", Centered({50, y - 10}, {600, 40}), engine::Color::White(),
                  SpriteOrNull(e, "ui/loading_bar_back"));
    back.SetRaycastTarget(false);
    engine::Image& fill = MakeImage(back.gameObject(), "Fill", Stretch(5.f), engine::Color::White(),
                                    SpriteOrNull(e, "ui/loading_bar_fill"));
    // A filled image draws only the share given by its fill amount, so the bar is empty until
    // another amount is set.
    fill.SetType(engine::Image::Type::Filled);
    fill.SetFillMethod(engine::FillMethod::Horizontal);
    fill.SetFillAmount(0.f);
    fill.SetRaycastTarget(false);
    bar = &fill;
}

BikeInfoView& BuildSpecSheet(engine::Engine& e) {
    BikeInfoView& view = MakeScreen<BikeInfoView>(e, "BikeInfoView", GameScenes::SortingOrder::kModeOverlay);
    engine::GameObject& root = view.gameObject();
    MakeImage(root, "Shade", Stretch(), engine::Color{0.f, 0.f, 0.f, 0.6f});
    engine::Image& card =
        MakeImage(root, "Card", Centered({0, 0}, {900, 820}), engine::Color::White(), SpriteOrNull(e, "ui/panel_dark"));
    engine::GameObject& body = card.gameObject();
    view._bikeNameTMP = &MakeText(body, "BikeName", Centered({0, 300}, {760, 100}), "", 64, palette::Light);
    // The rows are 170 apart, from 130 through -40 to -210, between the name above and the close
    // button below.
    SpecBar(body, "CylinderCapacity", 130.f, "ui/icons/icon_engine", view._cylinderCapacityTMP, view._cylinderCapacityBar);
    SpecBar(body, "FuelCapacity", -40.f, "ui/icons/icon_fuel", view._fuelCapacityTMP, view._fuelCapacityBar);
    SpecBar(body, "Power", -210.f, "ui/icons/icon_power", view._powerTMP, view._powerBar);
    engine::Button& close = IconButton(body, "CloseButton", Centered({0, -340}, {130, 130}), "ui/icons/icon_close");
    // No field keeps this button, so its click is bound to the view here.
    close.onClick.AddPersistentListener(&view, &BikeInfoView::Ins_OnCloseButtonClick);
    return view;
}

}  // namespace

void BuildBikeRide(engine::Engine& e, GameScenes::ScreenList& screens) {
    screens.views.push_back(&BuildRideScreen(e));
    screens.views.push_back(&BuildSpecSheet(e));
}

}  // namespace BikeScenes
