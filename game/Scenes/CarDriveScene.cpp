/*
 * Builds the three screens of the car mode and appends them to the scene's list: the driving
 * screen, the police overlay and the airbag overlay. The driving screen is built in stages: first
 * the visible controls, then the tutorial, then the controller with its four states and the
 * dashboard's parts. These components work on the controls through pointers written into their
 * fields, so a control has to exist before the code that hands it over. Creation order also
 * decides the layering, which the lock over the pedals and the pointing hands rely on.
 */
#include <cmath>
#include <string>

#include "0_Game/Scripts/Gameplay/Car/CarController.h"
#include "0_Game/Scripts/Gameplay/Car/CarSimulatorTutorialController.h"
#include "0_Game/Scripts/Gameplay/Car/Parts/CarClocks.h"
#include "0_Game/Scripts/Gameplay/Car/Parts/CarFuelBar.h"
#include "0_Game/Scripts/Gameplay/Car/Parts/CarHorn.h"
#include "0_Game/Scripts/Gameplay/Car/Parts/CarIndicatorSwitches.h"
#include "0_Game/Scripts/Gameplay/Car/Parts/CarLightButton.h"
#include "0_Game/Scripts/Gameplay/Car/Parts/CarPoliceLightButton.h"
#include "0_Game/Scripts/Gameplay/Car/States/CarAccelerateState.h"
#include "0_Game/Scripts/Gameplay/Car/States/CarBrakeState.h"
#include "0_Game/Scripts/Gameplay/Car/States/CarIdleState.h"
#include "0_Game/Scripts/Gameplay/Car/States/CarStopState.h"
#include "0_Game/Scripts/Views/CarSimMode/AirBagScreen.h"
#include "0_Game/Scripts/Views/CarSimMode/AirbagButton.h"
#include "0_Game/Scripts/Views/CarSimMode/CarSimGameplayScreen/CarSimGameplayScreen.h"
#include "0_Game/Scripts/Views/CarSimMode/PoliceHornSoundScreen.h"
#include "2_Toolkit/Database/ConfigCatalogue.h"
#include "Scenes/CarTemplates.h"
#include "Scenes/GameScenes.h"
#include "Scenes/SceneKit.h"
#include "engine/assets/asset_database.h"
#include "engine/particles/particle_system.h"
#include "engine/particles/ui_particle.h"

namespace GameScenes {

using namespace scenekit;

namespace {

// A sound that is not found becomes null, so the scene is still built without it.
engine::SoundAssetPtr Sound(engine::Engine& e, std::string_view name) {
    auto found = e.Service<engine::AssetDatabase>().FindSound(name);
    return found ? found.Value() : nullptr;
}

// Keeps the folder in one place: "horn" is looked up as "ui/car/horn".
engine::SpritePtr Art(engine::Engine& e, std::string_view name) { return SpriteOrNull(e, "ui/car/" + std::string(name)); }

// The art is the button's whole face, with no icon on top; white leaves the picture's own colours
// unchanged.
engine::Button& MakeArtButton(engine::Engine& e, engine::GameObject& parent, std::string name, const Layout& layout,
                              std::string_view art) {
    return MakeButton(parent, std::move(name), layout, engine::Color::White(), {}, Art(e, art));
}

// A pointing hand just below a control, hidden until a step shows it.
engine::GameObject& MakeHand(engine::Engine& e, engine::GameObject& parent, std::string name, engine::Vector2 at) {
    engine::Image& hand = MakeImage(parent, std::move(name), Centered(at, {130, 130}), engine::Color::White(), Art(e, "pointing_hand"));
    // The hand overlaps the control it points at, so it must let touches through to it.
    hand.SetRaycastTarget(false);
    hand.gameObject().SetActive(false);
    return hand.gameObject();
}

// The needle is the only part of a gauge that has to be wired up afterwards. The pointer does not
// own it; the needle belongs to the scene.
struct Dial {
    engine::RectTransform* needle;
};

// A round gauge with its numbers: `labels` of `step` units of speed each, the needle at 0
// pointing left and turning `degreesPerUnit` (negative: clockwise) per unit.
Dial MakeDial(engine::Engine& e, engine::GameObject& parent, std::string name, engine::Vector2 at, std::string_view art,
              float degreesPerUnit, int labels, float unitsPerLabel, int firstLabel, int labelStep, std::string unit) {
    engine::Image& face = MakeImage(parent, std::move(name), Centered(at, {440, 440}), engine::Color::White(), Art(e, art));
    face.SetRaycastTarget(false);
    engine::GameObject& root = face.gameObject();
    for (int i = 0; i < labels; ++i) {
        // Angles are measured from the right, anticlockwise, so 180 is the left, where the needle
        // rests. With -0.9 degrees per unit and 40 units per label, for example, mark 1 would sit
        // at 180 - 36 = 144 degrees. Marks and needle agree only if the needle is turned by the
        // same degrees per unit.
        const float degrees = 180.f + degreesPerUnit * unitsPerLabel * static_cast<float>(i);
        const float radians = degrees * 0.017453292f;
        const engine::Vector2 p{146.f * std::cos(radians), 146.f * std::sin(radians)};
        // The printed number is separate from the mark's position, so a dial can show gears while
        // its marks are spaced in units of speed.
        MakeText(root, "Mark" + std::to_string(i), Centered(p, {90, 44}), std::to_string(firstLabel + i * labelStep), 32,
                 palette::Light);
    }
    MakeText(root, "Unit", Centered({0, -80}, {240, 50}), std::move(unit), 30, palette::Muted);
    // The pivot is at the middle of the right edge and lies on the dial's centre, so the unrotated
    // needle points left over a length of 190.
    engine::Image& needle = MakeImage(root, "Needle", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {190, 28}, {1.f, 0.5f}},
                                      engine::Color::White(), Art(e, "dial_needle"));
    needle.SetRaycastTarget(false);
    // Made last so that it covers the needle's inner end.
    MakeImage(root, "Cap", Centered({0, 0}, {56, 56}), engine::Color::White(), Art(e, "needle_cap")).SetRaycastTarget(false);
    return {needle.gameObject().GetComponent<engine::RectTransform>()};
}

// Particles live 0.4 seconds, so a rate of 40 keeps about 16 alive and a rate of 60 about 24, both
// well under the limit of 60.
engine::ParticleSystem& MakeSparks(engine::GameObject& parent, std::string name, engine::Vector2 at, float rate) {
    engine::GameObject& object = MakeObject(parent, std::move(name), Centered(at, {120, 120}));
    auto& fx = *object.AddComponent<engine::ParticleSystem>();
    fx.main.startLifetime = 0.4f;
    fx.main.maxParticles = 60;
    fx.emission.rateOverTime = rate;
    return fx;
}

}  // namespace

// Positions are mostly offsets from the centre of the screen, with y pointing up: the top bar is
// at 850 and the pedals are near -770. Local references to the controls are kept through the
// function because the tutorial, the states and the parts below share them.
void BuildCarDrive(engine::Engine& e, ScreenList& screens) {
    using engine::Vector2;
    CarSimGameplayScreen& view = MakeScreen<CarSimGameplayScreen>(e, "CarSimGameplayScreen", SortingOrder::kModeScreen);
    engine::GameObject& root = view.gameObject();
    // Takes raycasts, unlike the other plain pictures here, so a touch that misses the controls
    // ends on the dashboard.
    MakeImage(root, "Background", Stretch(), engine::Color::White(), Art(e, "dashboard")).SetRaycastTarget(true);

    // Top bar.
    view._backButton = &MakeButton(root, "BackButton", Centered({-440, 850}, {130, 130}), palette::Panel, {},
                                   SpriteOrNull(e, "ui/icons/icon_back"));
    view._settingsButton = &MakeButton(root, "SettingsButton", Centered({440, 850}, {130, 130}), palette::Panel, {},
                                       SpriteOrNull(e, "ui/icons/icon_settings"));
    view._carNameTMP = &MakeText(root, "Title", Centered({0, 850}, {640, 120}), "", 72);

    // Gauges: the speed dial numbered every 40 (ticks every 20), the gear dial 1 to 6.
    const Dial speed = MakeDial(e, root, "SpeedDial", {-265, 560}, "dial_speed", CarClocks::kSpeedNeedleDegrees, 6, 40.f,
                                0, 40, "km/h");
    // The gear dial keeps the speed dial's spacing of 40 units and changes only the printed
    // numbers, so gear 1 stands where speed 0 does and gear 6 where speed 200 does.
    const Dial gear = MakeDial(e, root, "GearDial", {265, 560}, "dial_gear", CarClocks::kGearNeedleDegrees, 6, 40.f, 1, 1,
                               "gear");
    engine::Image& leftLight =
        MakeImage(root, "LeftLight", Centered({-430, 300}, {110, 90}), engine::Color::White(), Art(e, "light_left"));
    engine::Image& rightLight =
        MakeImage(root, "RightLight", Centered({430, 300}, {110, 90}), engine::Color::White(), Art(e, "light_right"));
    // Both lamps start off; the indicator component receives them below.
    leftLight.gameObject().SetActive(false);
    rightLight.gameObject().SetActive(false);
    MakeImage(root, "FuelBack", Centered({20, 300}, {560, 44}), engine::Color::White(), SpriteOrNull(e, "ui/loading_bar_back"));
    engine::Image& fuel =
        MakeImage(root, "FuelBar", Centered({20, 300}, {560, 44}), engine::Color::White(), SpriteOrNull(e, "ui/loading_bar_fill"));
    // The bar has exactly the rectangle of the backing made just before it, so as the fill shrinks
    // towards the left the backing shows through on the right.
    fuel.SetType(engine::Image::Type::Filled);
    fuel.SetFillMethod(engine::FillMethod::Horizontal);
    fuel.SetFillOrigin(engine::FillOrigin::Left);
    MakeImage(root, "FuelIcon", Centered({-300, 300}, {64, 64}), palette::Accent, SpriteOrNull(e, "ui/icons/icon_fuel"))
        .SetRaycastTarget(false);

    // The stalks beside the wheel pivot at their inner ends.
    engine::Button& leftStalk = MakeArtButton(
        e, root, "LeftSwitch", {{0.5f, 0.5f}, {0.5f, 0.5f}, {-325, 40}, {205, 70}, {1.f, 0.5f}}, "stalk_left");
    // This stalk has its pivot on the left edge and spans 325 to 530; the left one mirrors it with
    // the pivot on its right edge. A rotation therefore swings the outer tip and leaves the end at
    // the wheel in place.
    engine::Button& rightStalk = MakeArtButton(
        e, root, "RightSwitch", {{0.5f, 0.5f}, {0.5f, 0.5f}, {325, 40}, {205, 70}, {0.f, 0.5f}}, "stalk_right");
    leftStalk.SetTransition(engine::Button::Transition::None);
    rightStalk.SetTransition(engine::Button::Transition::None);

    // An empty holder, handed to the controller as its steering container. The horn shares its
    // centre and is made afterwards, so it lies over whatever the holder contains.
    engine::GameObject& steering = MakeObject(root, "Steering", Centered({0, -90}, {640, 640}));
    engine::Button& horn = MakeArtButton(e, root, "Horn", Centered({0, -90}, {170, 170}), "horn");

    // The row of secondary controls.
    engine::Button& light = MakeArtButton(e, root, "LightButton", Centered({-360, -520}, {150, 150}), "headlight_off");
    // The four controls of this row are 150 wide and centred 240 apart, from -360 to 360, which
    // leaves gaps of 90.
    engine::Button& police = MakeArtButton(e, root, "PoliceButton", Centered({-120, -520}, {150, 150}), "police_button");
    engine::Button& warning = MakeArtButton(e, root, "WarningButton", Centered({120, -520}, {150, 150}), "warning_off");
    engine::Button& airbag = MakeArtButton(e, root, "AirbagButton", Centered({360, -520}, {150, 150}), "airbag_button");
    airbag.gameObject().AddComponent<AirbagButton>();

    // Key, engine stop and the pedals.
    engine::Button& keyButton = MakeArtButton(e, root, "Key", Centered({-380, -770}, {200, 200}), "key_off");
    engine::Button& stop = MakeArtButton(e, root, "StopButton", Centered({-160, -770}, {150, 150}), "engine_stop");
    engine::Button& brake = MakeArtButton(e, root, "BrakeButton", Centered({110, -790}, {210, 250}), "pedal_brake");
    // The pedal is a plain image with the accelerator component on it, not a button. The tutorial
    // and three of the states share this one component.
    engine::Image& pedal = MakeImage(root, "Accelerator", Centered({370, -770}, {210, 310}), engine::Color::White(),
                                     Art(e, "pedal_gas"));
    auto& accelerator = *pedal.gameObject().AddComponent<CarAccelerator>();
    // While the engine is off this covers the controls that need it running.
    engine::Button& lock = MakeButton(root, "Lock", Centered({140, -770}, {800, 340}), engine::Color{0, 0, 0, 0});
    // The lock is fully transparent and spans x -260 to 540 and y -940 to -600. That covers the
    // stop button and both pedals, while the key, which ends at x -280, stays reachable. It is
    // made after the controls it covers so that it lies over them. If one of them moves or grows,
    // these numbers have to follow.
    lock.SetTransition(engine::Button::Transition::None);

    engine::ParticleSystem& accelerateFx = MakeSparks(root, "AccelerateFx", {-265, 420}, 40.f);
    engine::GameObject& brakeFxObject = MakeObject(root, "BrakeFx", Centered({110, -660}, {120, 120}));
    // Without a loop the sparks play one run at a time. The particle system is on a child, and the
    // brake state is given the component on the parent object.
    MakeSparks(brakeFxObject, "Sparks", {0, 0}, 60.f).main.loop = false;
    auto& brakeFx = *brakeFxObject.AddComponent<engine::UIParticle>();

    // Hands of the tutorial and of the engine-off state.
    engine::GameObject& keyHand = MakeHand(e, root, "KeyHand", {-330, -660});
    auto& tutorial = *root.AddComponent<CarSimulatorTutorialController>();
    // The tutorial takes the button's object, so the view's field must already be set when it is
    // read here.
    tutorial._backButton = &view._backButton.Get()->gameObject();
    tutorial._accelerator = &accelerator;
    // Each hand has a fixed position of its own and does not follow its control. The pedals' hands
    // sit 40 to the right and 90 above the control's centre, as {410, -680} for the pedal at {370,
    // -770}. Those of the row above sit 40 to the right and 80 below, as {160, -600} for the
    // warning button at {120, -520}.
    tutorial._accelerateTutorialHand = &MakeHand(e, root, "AcceleratorHand", {410, -680});
    tutorial._brakeButton = &brake;
    tutorial._brakeTutorialHand = &MakeHand(e, root, "BrakeHand", {150, -700});
    tutorial._leftIndicator = &leftStalk;
    tutorial._leftIndicatorTutorialHand = &MakeHand(e, root, "LeftIndicatorHand", {-420, -30});
    tutorial._rightIndicator = &rightStalk;
    tutorial._rightIndicatorTutorialHand = &MakeHand(e, root, "RightIndicatorHand", {420, -30});
    tutorial._warningButton = &warning;
    tutorial._warningButtonTutorialHand = &MakeHand(e, root, "WarningHand", {160, -600});
    tutorial._policeButton = &police;
    tutorial._policeButtonTutorialHand = &MakeHand(e, root, "PoliceHand", {-80, -600});
    tutorial._airbagButton = &airbag;
    tutorial._airbagButtonTutorialHand = &MakeHand(e, root, "AirbagHand", {400, -600});
    tutorial._lightButton = &light;
    tutorial._lightButtonTutorialHand = &MakeHand(e, root, "LightHand", {-320, -600});

    // The engine and its states.
    engine::GameObject& engineObject = *e.CreateGameObject("CarController", &root);
    // The controller and its states share this child object, while the dashboard's parts are put
    // on the screen's root or on their own buttons.
    auto& car = *engineObject.AddComponent<CarController>();
    auto& key = *keyButton.gameObject().AddComponent<CarKey>();
    key._keyButton = &keyButton;
    // The key's image is the button's own face, so a change of sprite shows on the button itself.
    // It starts with "key_off", the same art as the off sprite.
    key._keyImage = keyButton.image();
    key._onSprite = Art(e, "key_on");
    key._offSprite = Art(e, "key_off");

    auto& stopState = *engineObject.AddComponent<CarStopState>();
    stopState._carKey = &key;
    stopState._lockButton = &lock;
    stopState._tutorialHand = &keyHand;
    // Set here because the tutorial was created before this state existed.
    tutorial._carStopState = &stopState;
    // The idle and accelerate states get the same stop button, brake pedal and accelerator. The
    // brake state further down gets the accelerator and the key, but no brake button.
    auto& idle = *engineObject.AddComponent<CarIdleState>();
    idle._stopCarButton = &stop;
    idle._brakeButton = &brake;
    idle._accelerator = &accelerator;
    idle._idleSound = Sound(e, "car_idle");
    auto& accelerate = *engineObject.AddComponent<CarAccelerateState>();
    accelerate._brakeButton = &brake;
    accelerate._stopButton = &stop;
    accelerate._accelerator = &accelerator;
    accelerate._speedUpSound = Sound(e, "car_speed_up");
    accelerate._speedDownSound = Sound(e, "car_speed_down");
    accelerate._accelerateFx = &accelerateFx;
    auto& braking = *engineObject.AddComponent<CarBrakeState>();
    braking._carAccelerator = &accelerator;
    braking._carKey = &key;
    braking._brakeFx = &brakeFx;
    braking._brakeSound = Sound(e, "car_brake");

    // The dashboard's parts, in the order they start and stop.
    auto& clocks = *root.AddComponent<CarClocks>();
    // The needles come from the two gauges built above; each must go to its own field, as both
    // have the same type.
    clocks._speedNeedle = speed.needle;
    clocks._gearNeedle = gear.needle;
    auto& fuelBar = *root.AddComponent<CarFuelBar>();
    fuelBar._fuelBar = &fuel;
    auto& hornPart = *root.AddComponent<CarHorn>();
    hornPart._button = &horn;
    auto& indicators = *root.AddComponent<CarIndicatorSwitches>();
    // One component holds both stalks, the warning button and both lamps, so turn signals and
    // warning lights are handled in one place.
    indicators._leftSwitch = &leftStalk;
    indicators._rightSwitch = &rightStalk;
    indicators._warningButton = &warning;
    indicators._waringOnSprite = Art(e, "warning_on");
    indicators._waringOffSprite = Art(e, "warning_off");
    indicators._leftLight = &leftLight;
    indicators._rightLight = &rightLight;
    indicators._switchLaneSound = Sound(e, "indicator_tick");
    // This part and the police part are added to their buttons' own objects, so unlike the horn
    // they are not given a button through a field.
    auto& lightPart = *light.gameObject().AddComponent<CarLightButton>();
    lightPart._onSprite = Art(e, "headlight_on");
    lightPart._offSprite = Art(e, "headlight_off");
    auto& policePart = *police.gameObject().AddComponent<CarPoliceLightButton>();

    car._statsConfig = FindCarStats(e);
    // The controller is given its states and, two lines down, its parts through these lists. A new
    // state or part has to be added to its list as well as created.
    car._statesList = {&stopState, &idle, &accelerate, &braking};
    car._steeringContainer = steering.GetComponent<engine::RectTransform>();
    car._parts = {&clocks, &fuelBar, &hornPart, &indicators, &lightPart, &policePart};
    car._tutorial = &tutorial;
    view._carController = &car;

    // The police overlay: a siren and two lights taking turns.
    PoliceHornSoundScreen& policeView =
        MakeScreen<PoliceHornSoundScreen>(e, "PoliceHornSoundScreen", SortingOrder::kModeOverlay);
    engine::GameObject& policeRoot = policeView.gameObject();
    MakeImage(policeRoot, "Backdrop", Stretch(), engine::Color{0.02f, 0.03f, 0.08f, 0.92f});
    // Anchors of 0 to 0.5 and 0.5 to 1 with zero extra size make each light fill exactly one half
    // of the screen, whatever its width: blue on the left, red on the right.
    policeView._blueLight = &MakeImage(policeRoot, "BlueLight", {{0.f, 0.f}, {0.5f, 1.f}, {0, 0}, {0, 0}, {0.5f, 0.5f}},
                                       engine::Color::White(), Art(e, "police_blue"));
    policeView._redLight = &MakeImage(policeRoot, "RedLight", {{0.5f, 0.f}, {1.f, 1.f}, {0, 0}, {0, 0}, {0.5f, 0.5f}},
                                      engine::Color::White(), Art(e, "police_red"));
    policeView._blueLight.Get()->SetRaycastTarget(false);
    policeView._redLight.Get()->SetRaycastTarget(false);
    // Both lights start off, so the overlay opens on its dark backdrop until one is switched on.
    policeView._blueLight.Get()->gameObject().SetActive(false);
    policeView._redLight.Get()->gameObject().SetActive(false);
    // Made after the lights because it lies within the red half and has to stay on top of it.
    policeView._closeButton = &MakeButton(policeRoot, "CloseButton", Centered({440, 850}, {130, 130}), palette::Panel, {},
                                          SpriteOrNull(e, "ui/icons/icon_close"));
    policeView._policeSound = Sound(e, "police_siren");

    // The airbag overlay: breaking glass while the airbag bursts open.
    AirBagScreen& airbagView = MakeScreen<AirBagScreen>(e, "AirBagScreen", SortingOrder::kModeOverlay + 1);
    // This overlay sorts one step above the police overlay, so it is in front if both are shown.
    engine::GameObject& airbagRoot = airbagView.gameObject();
    MakeImage(airbagRoot, "Backdrop", Stretch(), engine::Color::White(), Art(e, "glass"));
    engine::Image& bag = MakeImage(airbagRoot, "Airbag", Centered({0, -40}, {620, 620}), engine::Color::White(),
                                   Art(e, "airbag"));
    bag.SetRaycastTarget(false);
    // The view gets the bag's rectangle and not its image, since the bag is animated by its
    // transform.
    airbagView._airbag = bag.gameObject().GetComponent<engine::RectTransform>();
    airbagView._closeButton = &MakeButton(airbagRoot, "CloseButton", Centered({440, 850}, {130, 130}), palette::Panel, {},
                                          SpriteOrNull(e, "ui/icons/icon_close"));
    // Starts hidden; the view holds the button and can show it later.
    airbagView._closeButton.Get()->gameObject().SetActive(false);
    airbagView._breakGlassSound = Sound(e, "glass_break");

    // The braced list takes the element type of the vector, so the addresses of three different
    // screen classes convert to it in one call and are appended in this order.
    screens.views.insert(screens.views.end(), {&view, &policeView, &airbagView});
}

}  // namespace GameScenes
