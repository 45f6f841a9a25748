#include <memory>
#include <string>

#include "0_Game/Scripts/Gameplay/Car/Garage/CarGarageController.h"
#include "0_Game/Scripts/Views/CarSimMode/CustomCarScreen/CameraDragger.h"
#include "0_Game/Scripts/Views/CarSimMode/CustomCarScreen/CarColorButton.h"
#include "0_Game/Scripts/Views/CarSimMode/CustomCarScreen/CustomCarScreen.h"
#include "Scenes/GameScenes.h"
#include "Scenes/SceneKit.h"
#include "_Game/Scripts/Car/3D/CarRotate.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"

namespace GameScenes {

using namespace scenekit;

namespace {

// The swatches in panel order; the first is the colour every opening paints with.
constexpr engine::Color kSwatches[] = {
    {0.82f, 0.10f, 0.12f, 1.f},  // racing red
    {0.10f, 0.32f, 0.78f, 1.f},  // blue
    {0.98f, 0.80f, 0.10f, 1.f},  // yellow
    {0.12f, 0.62f, 0.30f, 1.f},  // green
    {0.95f, 0.50f, 0.10f, 1.f},  // orange
    {0.55f, 0.22f, 0.70f, 1.f},  // purple
    {0.93f, 0.93f, 0.95f, 1.f},  // white
    {0.12f, 0.12f, 0.14f, 1.f},  // black
};

// Degrees a second of the turntable's steady turn.
constexpr float kAutoRotateSpeed = 20.f;

// The turntable at the world's origin with the car container on it, and the garage's camera
// looking down at it from the front. The camera targets the turntable, so it shows nothing
// while the turntable is switched off.
CarGarageController& BuildTurntable(engine::Engine& e) {
    engine::GameObject& garage = *e.CreateGameObject("CarGarage");
    auto& controller = *garage.AddComponent<CarGarageController>();

    engine::GameObject& turntable = *e.CreateGameObject("Turntable", &garage);
    auto& rotate = *turntable.AddComponent<CarRotate>();
    rotate.autoRotateSpeed = kAutoRotateSpeed;
    controller._garage = &rotate;

    engine::GameObject& plinth = *e.CreateGameObject("Plinth", &turntable);
    plinth.transform().SetLocalPosition({0.f, -0.06f, 0.f});
    auto& plinthRenderer = *plinth.AddComponent<engine::MeshRenderer>();
    plinthRenderer.SetMesh(std::make_shared<const engine::Mesh>(engine::Mesh::Cylinder(2.5f, 0.12f, 48)));
    plinthRenderer.SetSharedMaterial(std::make_shared<engine::Material>("Plinth", engine::Color{0.30f, 0.33f, 0.38f, 1.f}));

    // The cars face the camera three-quarters on at the opening (their noses point along +z).
    engine::GameObject& container = *e.CreateGameObject("CarContainer", &turntable);
    container.transform().SetLocalEulerAngles({0.f, 150.f, 0.f});
    controller._carContainer = &container;

    engine::GameObject& cameraObject = *e.CreateGameObject("GarageCamera", &garage);
    const engine::Vector3 eye{0.f, 2.8f, -9.5f};
    cameraObject.transform().SetLocalPosition(eye);
    auto& camera = *cameraObject.AddComponent<engine::Camera>();
    camera.backgroundColor = palette::Background;
    camera.SetFieldOfView(55.f);
    camera.SetTarget(&turntable);
    // Aimed below the turntable, so the car stands in the upper middle, clear of the swatches.
    cameraObject.transform().SetRotation(engine::Quaternion::LookRotation(engine::Vector3{0.f, -1.1f, 0.f} - eye));
    return controller;
}

}  // namespace

void BuildCarGarage(engine::Engine& e, ScreenList& screens) {
    BuildTurntable(e);

    CustomCarScreen& view = MakeScreen<CustomCarScreen>(e, "CustomCarScreen", SortingOrder::kModeScreen);
    engine::GameObject& root = view.gameObject();

    // The drag area under everything else: the see-through middle of the screen over the car.
    engine::Image& dragArea = MakeImage(root, "DragArea", Stretch(), engine::Color::Clear());
    dragArea.SetRaycastTarget(true);
    view._cameraDragger = dragArea.gameObject().AddComponent<CameraDragger>();

    // Top bar.
    view._backButton = &MakeButton(root, "BackButton", Centered({-440, 850}, {130, 130}), engine::Color::White(), {},
                                   SpriteOrNull(e, "ui/icons/icon_back"));
    view._infoButton = &MakeButton(root, "InfoButton", Centered({290, 850}, {130, 130}), engine::Color::White(), {},
                                   SpriteOrNull(e, "ui/icons/icon_info"));
    view._settingsButton = &MakeButton(root, "SettingsButton", Centered({440, 850}, {130, 130}), engine::Color::White(), {},
                                       SpriteOrNull(e, "ui/icons/icon_settings"));
    MakeLocalizedText(root, "Title", Centered({-70, 850}, {560, 120}), "garage.title", 72);

    // The drag hint: a hand over the car, gone at the first drag of each opening.
    engine::GameObject& hint = MakeObject(root, "Tutorial", Centered({0, -230}, {700, 260}));
    MakeImage(hint, "Hand", Centered({0, 50}, {150, 150}), engine::Color::White(), SpriteOrNull(e, "ui/car/pointing_hand"))
        .SetRaycastTarget(false);
    MakeLocalizedText(hint, "Label", Centered({0, -80}, {700, 80}), "garage.drag_hint", 44);
    view._tutorial = &hint;

    // The swatches in a row.
    engine::Image& panel = MakeImage(root, "ColorsPanel", Centered({0, -470}, {1000, 170}), palette::Panel,
                                     SpriteOrNull(e, "ui/panel"));
    panel.SetRaycastTarget(true);
    view._colorsPanel = panel.gameObject().GetComponent<engine::RectTransform>();
    constexpr int kCount = static_cast<int>(std::size(kSwatches));
    for (int i = 0; i < kCount; ++i) {
        const float x = (static_cast<float>(i) - (kCount - 1) * 0.5f) * 118.f;
        engine::Button& swatch = MakeButton(panel.gameObject(), "Color" + std::to_string(i), Centered({x, 0}, {100, 100}),
                                            kSwatches[i], {}, SpriteOrNull(e, "ui/circle"));
        view._carColorButtons.push_back(swatch.gameObject().AddComponent<CarColorButton>());
    }

    view._playButton = &MakeButton(root, "PlayButton", Centered({0, -680}, {640, 160}), engine::Color::White(),
                                   "garage.play", SpriteOrNull(e, "ui/button_orange"));

    screens.views.push_back(&view);
}

}  // namespace GameScenes
