#include <memory>
#include <string>

#include "0_Game/Scripts/Views/CarSimMode/CarSelectScreen/CarItem.h"
#include "0_Game/Scripts/Views/CarSimMode/CarSelectScreen/CarSelectScreen.h"
#include "Scenes/GameScenes.h"
#include "Scenes/SceneKit.h"
#include "engine/particles/particle_system.h"
#include "engine/particles/ui_particle.h"
#include "engine/ui/layout_group.h"

namespace GameScenes {

using namespace scenekit;

namespace {

constexpr engine::Vector2 kTileSize{300.f, 240.f};
// The picture and its stage are placed from a point above the screen's centre.
constexpr engine::Vector2 kPictureAnchor{0.5f, 0.6f};
constexpr engine::Vector2 kPictureSize{640.f, 320.f};

engine::SpritePtr Art(engine::Engine& e, std::string_view name) { return SpriteOrNull(e, "ui/car/" + std::string(name)); }

// One car's tile: normal and selected backgrounds, the small picture, its number in the top
// corner, its name below, and the lock overlay over all of it. Only the backgrounds take
// taps, so a tap anywhere on the tile, the overlay included, reaches the tile's button.
engine::Template CarTileTemplate(engine::Engine& e) {
    const engine::SpritePtr normal = Art(e, "car_tile");
    const engine::SpritePtr selected = Art(e, "car_tile_selected");
    const engine::SpritePtr lock = Art(e, "car_lock");
    return {"CarTile", [=](engine::GameObject& root) {
                Place(root, Centered({}, kTileSize));
                auto* item = root.AddComponent<CarItem>();
                engine::Image& normalBackground = MakeImage(root, "NormalBackground", Stretch(), engine::Color::White(), normal);
                engine::Image& selectedBackground =
                    MakeImage(root, "SelectedBackground", Stretch(), engine::Color::White(), selected);
                selectedBackground.gameObject().SetActive(false);
                auto* button = root.AddComponent<engine::Button>();
                button->SetImage(&normalBackground);
                item->_carItemButton = button;
                item->_normalBackgroundImage = &normalBackground;
                item->_selectedBackgroundImage = &selectedBackground;
                item->_carImage = &MakeImage(root, "CarImage", Centered({0.f, 20.f}, {230.f, 115.f}), engine::Color::White());
                item->_carImage->SetRaycastTarget(false);
                item->_indexTMP = &MakeText(root, "Index", {{0.f, 1.f}, {0.f, 1.f}, {22.f, -14.f}, {160.f, 44.f}, {0.f, 1.f}},
                                            "", 32, palette::Muted, engine::TextAnchor::MiddleLeft);
                item->_carNameTMP = &MakeText(root, "Name", Centered({0.f, -88.f}, {270.f, 52.f}), "", 38);
                engine::Image& overlay = MakeImage(root, "LockOverlay", Stretch(), engine::Color::White(), lock);
                overlay.SetRaycastTarget(false);
                item->_watchAdsOverlay = overlay.rectTransform();
            }};
}

// A burst of flame sparks at the exhaust, played as a car arrives.
engine::UIParticle& MakeFlames(engine::GameObject& parent, std::string name, engine::Vector2 anchor) {
    engine::GameObject& holder = MakeObject(parent, std::move(name), {anchor, anchor, {}, {90.f, 90.f}, {0.5f, 0.5f}});
    engine::GameObject& sparks = MakeObject(holder, "Sparks", Stretch());
    auto* fx = sparks.AddComponent<engine::ParticleSystem>();
    fx->main.loop = false;
    fx->main.duration = 0.5f;
    fx->main.startLifetime = 0.45f;
    fx->emission.rateOverTime = 40.f;
    fx->emission.burstCount = 16;
    return *holder.AddComponent<engine::UIParticle>();
}

}  // namespace

void BuildGameplayCarList(engine::Engine& e, ScreenList& screens) {
    CarSelectScreen& view = MakeScreen<CarSelectScreen>(e, "CarSelectScreen", SortingOrder::kModeScreen);
    engine::GameObject& root = view.gameObject();
    MakeImage(root, "Background", Stretch(), engine::Color::White(), SpriteOrNull(e, "ui/background"));
    MakeLocalizedText(root, "Title", Centered({0, 840}, {600, 120}), "carlist.title", 72);
    view._backButton = &MakeButton(root, "BackButton", Centered({-440, 840}, {130, 130}), engine::Color::White(), {},
                                   SpriteOrNull(e, "ui/icons/icon_back"));
    view._settingButton = &MakeButton(root, "SettingButton", Centered({440, 840}, {130, 130}), engine::Color::White(),
                                      {}, SpriteOrNull(e, "ui/icons/icon_settings"));

    // The large picture rests on a lit stage. It waits off screen, where an arriving car
    // starts, until the first car is selected; it is mirrored so that the car faces the way
    // it drives.
    MakeImage(root, "Stage", {kPictureAnchor, kPictureAnchor, {0.f, 40.f}, {940.f, 150.f}, {0.5f, 0.5f}},
              engine::Color::White(), Art(e, "car_stage"))
        .SetRaycastTarget(false);
    engine::Image& picture = MakeImage(
        root, "CarImage", {kPictureAnchor, kPictureAnchor, CarSelectScreen::kEntryStart, kPictureSize, {0.5f, 0.5f}},
        engine::Color::White());
    picture.SetRaycastTarget(false);
    picture.SetPreserveAspect(true);
    picture.rectTransform()->SetLocalScale({-1.f, 1.f, 1.f});
    view._carImage = &picture;
    view._flamesFx = {&MakeFlames(picture.gameObject(), "FlamesHigh", {0.03f, 0.36f}),
                      &MakeFlames(picture.gameObject(), "FlamesLow", {0.05f, 0.26f})};

    // The tiles: a masked viewport whose content lays them out three to a row, three rows in view.
    engine::RectTransform& content = *MakeVerticalList(root, "List", Centered({0, -240}, {1000, 780})).content();
    auto* grid = content.gameObject().AddComponent<engine::GridLayoutGroup>();
    grid->SetPadding({28.f, 28.f, 6.f, 6.f});
    grid->SetCellSize(kTileSize);
    grid->SetSpacing({22.f, 24.f});
    grid->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount, 3);
    view._carItemsContainer = &content;
    view._carItemPrefab = std::make_shared<const engine::Template>(CarTileTemplate(e));

    view._raceButton = &MakeButton(root, "PlayButton", Centered({0, -720}, {600, 150}), engine::Color::White(),
                                   "carlist.play", SpriteOrNull(e, "ui/button_green"));
    screens.views.push_back(&view);
}

}  // namespace GameScenes
