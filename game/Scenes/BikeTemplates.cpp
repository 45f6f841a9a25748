/*
 * Registers one template for each row of the bike table; a template is a function that assembles a
 * whole bike under a given root. The bikes share one layout and differ in their picture and in the
 * top speed of the dial. Most of the assembly is wiring: parts are created and their addresses
 * written into the controller, its four states and the tutorial. The controller and states
 * therefore come first, then the controls, then the parts that refer to them. Registering builds
 * nothing, since the work happens when a stored function is called.
 */
#include <cmath>
#include <string>

#include "0_Game/Scripts/Gameplay/Bike/BikeController.h"
#include "0_Game/Scripts/Gameplay/Bike/BikeThrottle.h"
#include "0_Game/Scripts/Gameplay/Bike/BikeTutorial.h"
#include "0_Game/Scripts/Gameplay/Bike/OutOfFuelFx.h"
#include "0_Game/Scripts/Gameplay/Bike/Parts/BikeExhaust.h"
#include "0_Game/Scripts/Gameplay/Bike/Parts/BikeHorn.h"
#include "0_Game/Scripts/Gameplay/Bike/Parts/BikeLight.h"
#include "0_Game/Scripts/Gameplay/Bike/Parts/BikeNeedle.h"
#include "0_Game/Scripts/Gameplay/Bike/Parts/BikeStartButton.h"
#include "0_Game/Scripts/Gameplay/Bike/States/BikeAccelerateState.h"
#include "0_Game/Scripts/Gameplay/Bike/States/BikeBrakeState.h"
#include "0_Game/Scripts/Gameplay/Bike/States/BikeIdleState.h"
#include "0_Game/Scripts/Gameplay/Bike/States/BikeStopState.h"
#include "Scenes/BikeScenes.h"
#include "Scenes/SceneKit.h"
#include "engine/core/template_registry.h"
#include "engine/particles/particle_system.h"
#include "engine/particles/ui_particle.h"
#include "engine/ui/canvas_group.h"

namespace BikeScenes {

using namespace scenekit;

namespace {

// What tells one bike's template from another's.
struct BikeLook {
    // The key under which the template is registered.
    const char* templateName;
    const char* picture;
    float dialTop;  // the speed at the dial's end
};

// A new bike needs only a row here. Dial tops that divide by 6 give evenly spaced whole numbers on
// the dial, since the marks split the range into six steps.
constexpr BikeLook kBikes[] = {
    {"UrbanScooter", "ui/bike/bike_scooter", 100.f},
    {"TrailRunner", "ui/bike/bike_trail", 120.f},
    {"StreetFighter", "ui/bike/bike_street", 220.f},
    {"GrandTourer", "ui/bike/bike_touring", 220.f},
    {"Superbike", "ui/bike/bike_super", 320.f},
};

// The needle sweeps 240 degrees clockwise from its rest at the dial's start.
constexpr float kDialSweep = 240.f;
// Half the sweep, which makes the dial symmetric about its top: 120 degrees at speed 0, 0 degrees
// at half the top speed and -120 at the top speed.
constexpr float kDialRest = 120.f;

// Pins a rectangle of fixed size to one point of its parent. The offset is zero, so the pivot
// lands exactly on the anchor: with both at {1, 0.5} the rectangle sits flush against the parent's
// right edge.
Layout AnchoredAt(engine::Vector2 anchor, engine::Vector2 size, engine::Vector2 pivot = {0.5f, 0.5f}) {
    return {anchor, anchor, {0.f, 0.f}, size, pivot};
}

// For images that are only looked at: raycasts are off, so a touch passes through to whatever lies
// behind. An image that has to be touched itself, such as the throttle's grip, is made with
// MakeImage instead.
engine::Image& Picture(engine::GameObject& parent, std::string name, const Layout& layout, std::string_view sprite,
                       engine::Color color = engine::Color::White()) {
    engine::Image& image = MakeImage(parent, std::move(name), layout, color, SpriteOrNull(parent.engine(), sprite));
    image.SetRaycastTarget(false);
    return image;
}

// The icon is optional: the start and stop buttons pass an empty name because their face is the
// whole picture. Otherwise it is inset by 0.22 of the button's width, about 37 for a width of 170.
engine::Button& IconButton(engine::GameObject& parent, std::string name, const Layout& layout, std::string_view face,
                           std::string_view icon) {
    engine::Button& button = MakeButton(parent, std::move(name), layout, engine::Color::White(), {},
                                        SpriteOrNull(parent.engine(), face));
    if (!icon.empty()) Picture(button.gameObject(), "Icon", Stretch(layout.size.x * 0.22f), icon);
    return button;
}

// The speedometer: dial, speed marks, the needle and the speed text.
engine::GameObject& BuildDial(engine::GameObject& root, const BikeLook& look, BikeController& bike) {
    engine::Image& dial = Picture(root, "Speedometer", Centered({0, -250}, {520, 520}), "ui/bike/dial");
    engine::GameObject& face = dial.gameObject();
    const int marks = 6;
    for (int i = 0; i <= marks; ++i) {
        // Seven marks bound six equal steps. With a dial top of 120, mark 3 reads 60 and sits at
        // 120 - 240 * 3 / 6 = 0 degrees, straight up, while mark 0 sits at 120 degrees, near
        // {-152, -88}. The text drops fractions, so a top of 100 reads 0, 16, 33, 50, 66, 83, 100.
        const float speed = look.dialTop * static_cast<float>(i) / marks;
        const float degrees = kDialRest - kDialSweep * static_cast<float>(i) / marks;
        const float radians = degrees * 3.14159265f / 180.f;
        // Angle 0 points up; positive turns anticlockwise.
        const engine::Vector2 at{-std::sin(radians) * 175.f, std::cos(radians) * 175.f};
        MakeText(face, "Mark" + std::to_string(i), Centered(at, {110, 50}), std::to_string(static_cast<int>(speed)), 34,
                 palette::Light);
    }
    // The rest angle is put on an empty parent, so the needle's own rotation starts at 0 and the
    // gauge's angles count from rest.
    engine::GameObject& pivot = MakeObject(face, "NeedlePivot", Centered({0, 0}, {10, 10}));
    pivot.transform().SetLocalEulerAngles({0.f, 0.f, kDialRest});
    // The needle's pivot lies 0.08 of its length above its lower end, about 18 of 230, so a short
    // tail shows behind the turning point.
    engine::Image& needle = Picture(pivot, "Needle", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {36, 230}, {0.5f, 0.08f}},
                                    "ui/bike/needle");
    // Made after the needle so that it covers the turning point.
    Picture(face, "Hub", Centered({0, 0}, {70, 70}), "ui/circle", palette::Background);
    auto* gauge = face.AddComponent<BikeNeedle>();
    gauge->_needleImage = &engine::RectTransform::Ensure(needle.gameObject());
    // Degrees for each unit of speed, negative because the needle turns clockwise. A dial top of
    // 120 gives -2, so speed 60 turns the needle by -120 from rest to straight up, where the 60
    // mark is. Both values come from the constants that place the marks, which keeps needle and
    // marks in step.
    gauge->_anglesPerSpeed = -kDialSweep / look.dialTop;
    gauge->_maxAngles = -kDialSweep;
    bike._needle = gauge;
    bike._currentSpeedTMP = &MakeText(face, "SpeedText", Centered({0, -130}, {300, 110}), "0", 90, palette::Light);
    MakeText(face, "Unit", Centered({0, -200}, {200, 50}), "km/h", 34, palette::Muted);
    return face;
}

// The fuel gauge with its low-fuel warning.
void BuildFuelPanel(engine::GameObject& root, BikeController& bike) {
    engine::GameObject& panel = MakeObject(root, "FuelBarPanel", Centered({0, 60}, {660, 80}));
    Picture(panel, "Icon", AnchoredAt({0.f, 0.5f}, {64, 64}, {0.f, 0.5f}), "ui/icons/icon_fuel", palette::Accent);
    // Stretched across the panel less 200, so 460 of 660, and moved 40 to the right to leave room
    // for the icon at the left edge.
    engine::Image& back = Picture(panel, "Back", {{0.f, 0.5f}, {1.f, 0.5f}, {40.f, 0.f}, {-200.f, 36.f}, {0.5f, 0.5f}},
                                  "ui/loading_bar_back");
    engine::Image& fill = Picture(back.gameObject(), "Fill", Stretch(5.f), "ui/loading_bar_fill");
    fill.SetType(engine::Image::Type::Filled);
    fill.SetFillMethod(engine::FillMethod::Horizontal);
    bike._fuelBar = &fill;
    bike._fuelBarPanel = &panel;
    engine::Image& warning = Picture(panel, "LowFuel", AnchoredAt({1.f, 0.5f}, {72, 72}, {1.f, 0.5f}),
                                     "ui/icons/icon_fuel", engine::Color{0.92f, 0.34f, 0.34f, 1.f});
    auto* group = warning.gameObject().AddComponent<engine::CanvasGroup>();
    // The warning is hidden by its alpha and not by switching its object off, so the effect
    // component on it stays active. Raycasts are let through because the group remains in place
    // while invisible.
    group->SetAlpha(0.f);
    group->SetBlocksRaycasts(false);
    auto* fx = warning.gameObject().AddComponent<OutOfFuelFx>();
    fx->_bikeController = &bike;
    fx->_fxCanvasGroup = group;
}

// The bike picture, with the exhaust spark, the exhaust smoke, the brake dust and the light.
void BuildBikePicture(engine::GameObject& root, const BikeLook& look, BikeController& bike, BikeAccelerateState& accelerate,
                      BikeBrakeState& brake, engine::Button& lightButton) {
    // The effects are children of the bike's picture and are anchored at fractions of its size of
    // 800 by 500, so they keep their place on the bike if it moves. The exhaust at {0.06, 0.38} is
    // 48 from the left and 190 from the bottom. The anchors are the same for each bike, so a new
    // picture needs its exhaust and lamp at about the same spots.
    engine::GameObject& container = MakeObject(root, "BikeContainer", Centered({0, 400}, {1000, 560}));
    bike._bikeContainer = &engine::RectTransform::Ensure(container);
    engine::Image& picture = Picture(container, "BikeImage", Centered({0, 0}, {800, 500}), look.picture);
    bike._bikeImage = &picture;
    engine::GameObject& art = picture.gameObject();

    // The pivot on the left edge makes the beam reach forward from the lamp; the spark below has
    // its pivot on the right edge and reaches backward from the exhaust.
    engine::Image& beam = Picture(art, "LightBeam", AnchoredAt({0.86f, 0.6f}, {460, 260}, {0.f, 0.5f}),
                                  "ui/bike/light_beam");
    beam.gameObject().SetActive(false);
    auto* light = beam.gameObject().AddComponent<BikeLight>();
    lightButton.onClick.AddPersistentListener(light, &BikeLight::Ins_SwitchLight);

    engine::Image& spark = Picture(art, "ExhaustSpark", AnchoredAt({0.06f, 0.38f}, {170, 110}, {1.f, 0.5f}),
                                   "ui/bike/spark");
    spark.gameObject().SetActive(false);
    accelerate._exhaustSpark = spark.gameObject().AddComponent<BikeExhaust>();

    engine::GameObject& smoke = MakeObject(art, "AccelerateFx", AnchoredAt({0.06f, 0.38f}, {40, 40}));
    auto* fx = smoke.AddComponent<engine::ParticleSystem>();
    // 24 particles a second living 0.6 seconds keep about 14 in the air at once.
    fx->emission.rateOverTime = 24.f;
    fx->main.startLifetime = 0.6f;
    accelerate._accelerateFx = fx;

    engine::GameObject& dust = MakeObject(art, "BrakeFx", AnchoredAt({0.22f, 0.08f}, {60, 60}));
    engine::GameObject& dustSystem = MakeObject(dust, "Dust", Stretch());
    auto* dustFx = dustSystem.AddComponent<engine::ParticleSystem>();
    // One burst of 18 with no steady emission and no loop, so a single play gives a single puff.
    dustFx->main.loop = false;
    dustFx->main.duration = 0.4f;
    dustFx->emission.burstCount = 18;
    dustFx->emission.rateOverTime = 0.f;
    // The brake state gets the component on the parent object, while the particle system itself is
    // on the child.
    brake._brakeFx = dust.AddComponent<engine::UIParticle>();
}

// The hands start inactive, and the tutorial receives their objects rather than their images.
engine::GameObject& TutorialHand(engine::GameObject& root, std::string name, engine::Vector2 at) {
    engine::Image& hand = Picture(root, std::move(name), Centered(at, {130, 150}), "ui/bike/pointer");
    hand.gameObject().SetActive(false);
    return hand.gameObject();
}

// Assembles one bike under `root`, which is first stretched over its parent. The controller and
// the states are components of the root itself, and the visible parts are children.
void BuildBike(engine::GameObject& root, const BikeLook& look) {
    engine::RectTransform::Ensure(root).StretchToParent();
    auto* bike = root.AddComponent<BikeController>();
    auto* stop = root.AddComponent<BikeStopState>();
    auto* idle = root.AddComponent<BikeIdleState>();
    auto* accelerate = root.AddComponent<BikeAccelerateState>();
    auto* brake = root.AddComponent<BikeBrakeState>();
    // The key is what tells one state from another, so each state needs its own.
    stop->Key = BikeStateKey::Stop;
    idle->Key = BikeStateKey::Idle;
    accelerate->Key = BikeStateKey::Accelerating;
    brake->Key = BikeStateKey::Brake;
    // The casts give the braced list a single element type; four different pointer types could not
    // be deduced together.
    for (BikeState* state : {static_cast<BikeState*>(stop), static_cast<BikeState*>(idle),
                             static_cast<BikeState*>(accelerate), static_cast<BikeState*>(brake)}) {
        state->_bikeController = bike;
        bike->_states.push_back(state);
    }

    // Controls first, so the picture's light can bind to its button.
    engine::GameObject& controls = MakeObject(root, "Controls", Stretch());
    // Starts with the same "off" sprite that the start component is given further down, so the
    // first picture agrees with an engine at rest.
    engine::Button& startButton = IconButton(controls, "StartButton", Centered({-400, -110}, {200, 200}),
                                             "ui/bike/start_off", {});
    engine::Button& stopButton = IconButton(controls, "StopButton", Centered({400, -110}, {200, 200}), "ui/bike/stop", {});
    engine::Button& hornButton =
        IconButton(controls, "HornButton", Centered({-400, -360}, {170, 170}), "ui/button_round", "ui/icons/icon_horn");
    engine::Button& lightButton =
        IconButton(controls, "LightButton", Centered({400, -360}, {170, 170}), "ui/button_round", "ui/icons/icon_light");
    auto* horn = hornButton.gameObject().AddComponent<BikeHorn>();
    hornButton.onClick.AddPersistentListener(horn, &BikeHorn::Ins_OnHornButtonClick);
    auto* start = startButton.gameObject().AddComponent<BikeStartButton>();
    start->_button = &startButton;
    start->_onSprite = SpriteOrNull(root.engine(), "ui/bike/start_on");
    start->_offSprite = SpriteOrNull(root.engine(), "ui/bike/start_off");
    stop->_startButton = start;

    BuildBikePicture(root, look, *bike, *accelerate, *brake, lightButton);
    controls.SetAsLastSibling();  // the picture sits behind every control
    // From here on new children land after the controls, so the fuel panel, the dial, the
    // handlebar and the tutorial hands are layered over them. The hands are made last and stay on
    // top.
    BuildFuelPanel(root, *bike);
    engine::GameObject& dial = BuildDial(root, look, *bike);

    engine::Image& handle = Picture(root, "Handlebar", Centered({0, -650}, {1080, 340}), "ui/bike/handlebar");
    bike->_bikeHandleImage = &handle;
    // The lever and the grip are children of the handlebar, so their positions count from its
    // centre at y -650 and they move with it.
    engine::Button& brakeLever = IconButton(handle.gameObject(), "BrakeButton", Centered({-320, 40}, {330, 150}),
                                            "ui/bike/brake_lever", "ui/icons/icon_brake");
    // Made with MakeImage and not with Picture, which would turn off raycasts on the object that
    // carries the throttle.
    engine::Image& grip = MakeImage(handle.gameObject(), "Throttle", Centered({330, -10}, {380, 170}),
                                    engine::Color::White(), SpriteOrNull(root.engine(), "ui/bike/grip"));
    auto* throttle = grip.gameObject().AddComponent<BikeThrottle>();
    // The pivot at 0.9 of the width puts the hand's turning point near its right end, 225 of 250
    // from the left.
    engine::Image& hand = Picture(grip.gameObject(), "Hand", {{0.5f, 0.5f}, {0.5f, 0.5f}, {40, 10}, {250, 200}, {0.9f, 0.5f}},
                                  "ui/bike/hand");

    // The idle and accelerate states share the stop button, the brake lever and the throttle,
    // while the brake state is given only the lever. Replacing one of these controls means
    // updating each state that holds it, and the tutorial too.
    idle->_stopButton = &stopButton;
    idle->_brakeButton = &brakeLever;
    idle->_throttle = throttle;
    accelerate->_stopButton = &stopButton;
    accelerate->_brakeButton = &brakeLever;
    accelerate->_throttle = throttle;
    accelerate->_hand = &engine::RectTransform::Ensure(hand.gameObject());
    brake->_brakeButton = &brakeLever;

    // Four round controls and the dial. The brake lever and the throttle belong to the handlebar
    // and are not in this list.
    bike->_controllerButtons = {&startButton.gameObject(), &stopButton.gameObject(), &hornButton.gameObject(),
                                &lightButton.gameObject(), &dial};

    auto* tutorial = root.AddComponent<BikeTutorial>();
    tutorial->_startEngineButton = &startButton;
    tutorial->_brakeButton = &brakeLever;
    tutorial->_hornButton = &hornButton;
    tutorial->_lightButton = &lightButton;
    tutorial->_throttle = throttle;
    // Hand positions are written in the root's coordinates and do not follow their controls, so
    // moving a control means moving its hand. The start button at y -110 has its hand 150 above,
    // at 40. The lever's centre is at 40 - 650 = -610, and its hand is also 150 above, at -460.
    tutorial->_startEngineTutorialHand = &TutorialHand(root, "StartHand", {-400, 40});
    tutorial->_accelerateTutorialHand = &TutorialHand(root, "AccelerateHand", {330, -510});
    tutorial->_hornTutorialHand = &TutorialHand(root, "HornHand", {-400, -230});
    tutorial->_lightTutorialHand = &TutorialHand(root, "LightHand", {400, -230});
    tutorial->_brakeTutorialHand = &TutorialHand(root, "BrakeHand", {-320, -460});
    bike->_tutorial = tutorial;
}

}  // namespace

void RegisterBikeTemplates(engine::Engine& e) {
    auto& templates = e.Service<engine::TemplateRegistry>();
    // The function is stored and runs after this loop has ended, so it captures a copy of the row.
    // The copy holds pointers to string literals, which last as long as the program.
    for (const BikeLook& look : kBikes)
        templates.Register(look.templateName, engine::Template{"Bike", [look](engine::GameObject& root) {
                                                                   BuildBike(root, look);
                                                               }});
}

}  // namespace BikeScenes
