// The car drive's `car` dump section and its `drive` command.
#include <cmath>

#include "0_Game/Scripts/Gameplay/Car/CarController.h"
#include "0_Game/Scripts/Gameplay/Car/CarSimulatorTutorialController.h"
#include "0_Game/Scripts/Gameplay/Car/Parts/CarClocks.h"
#include "0_Game/Scripts/Gameplay/Car/Parts/CarFuelBar.h"
#include "0_Game/Scripts/Gameplay/Car/Parts/CarHorn.h"
#include "0_Game/Scripts/Gameplay/Car/Parts/CarIndicatorSwitches.h"
#include "0_Game/Scripts/Gameplay/Car/Parts/CarLightButton.h"
#include "0_Game/Scripts/Views/CarSimMode/CarSimGameplayScreen/CarSimGameplayScreen.h"
#include "2_Toolkit/Database/DataManager.h"
#include "_Game/Scripts/Car/Steering/CarSteering.h"
#include "engine/scripting/dump_sections.h"
#include "engine/scripting/script_commands.h"

namespace {

// Degrees in (-180, 180], as a player reads a turn.
float Turn(float degrees) {
    // The remainder of an infinite value is NaN, which JSON has no number for, so such angles are
    // reported as 0.
    if (!std::isfinite(degrees)) return 0.f;
    // fmod keeps the sign and leaves a value strictly between -360 and 360, so one correction is
    // enough: 350 becomes -10, -190 becomes 170 and -180 becomes 180.
    degrees = std::fmod(degrees, 360.f);
    if (degrees > 180.f) degrees -= 360.f;
    if (degrees <= -180.f) degrees += 360.f;
    return degrees;
}

// A missing needle reads as 0, the same as one that stands at zero.
float TurnOf(const engine::Ref<engine::RectTransform>& rect) {
    const engine::RectTransform* r = rect.Get();
    return r ? Turn(r->rotationZ()) : 0.f;
}

// Counts as lit only if the image's object and its parents are active; colour and fill are not
// considered.
bool Lit(const engine::Ref<engine::Image>& light) {
    const engine::Image* image = light.Get();
    return image && image->gameObject().activeInHierarchy();
}

const char* IndicatorName(CarIndicatorSwitches::StateKey key) {
    switch (key) {
        case CarIndicatorSwitches::StateKey::None: return "None";
        case CarIndicatorSwitches::StateKey::Left: return "Left";
        case CarIndicatorSwitches::StateKey::Right: return "Right";
        case CarIndicatorSwitches::StateKey::Warning: return "Warning";
    }
    // Reached by a value outside the named states. With no default case above, the compiler can
    // warn when a new state isn't handled.
    return "?";
}

// Shown only while the car screen shows.
void WriteCar(engine::Engine& e, nlohmann::ordered_json& out) {
    const auto* screen = e.FindObjectOfType<CarSimGameplayScreen>(true);
    const CarController* car = screen ? screen->_carController.Get() : nullptr;
    // Returns before the first key is written, so the section gets either its general keys or none
    // at all.
    if (!screen || !screen->_isShowing || !car) return;
    const CarState* state = car->CurrentState();
    out["car"] = CarTypeName(car->Config.id);
    out["state"] = state ? nlohmann::ordered_json(std::string(CarStateNameText(state->StateName()))) : nullptr;
    out["speed"] = car->CurrentSpeed;
    out["fuel"] = car->CurrentFuel;
    // A part the car lacks leaves its keys out. An empty entry fails every cast and is passed
    // over, and a second part of the same type would overwrite the first one's values.
    for (const auto& entry : car->_parts) {
        const CarPart* part = entry.Get();
        if (const auto* clocks = dynamic_cast<const CarClocks*>(part)) {
            out["speed_needle"] = TurnOf(clocks->_speedNeedle);
            out["gear_needle"] = TurnOf(clocks->_gearNeedle);
        } else if (const auto* fuel = dynamic_cast<const CarFuelBar*>(part)) {
            const engine::Image* bar = fuel->_fuelBar.Get();
            out["fuel_fill"] = bar ? bar->fillAmount() : 0.f;
        } else if (const auto* indicators = dynamic_cast<const CarIndicatorSwitches*>(part)) {
            out["indicator"] = IndicatorName(indicators->CurrentState());
            out["left_light"] = Lit(indicators->_leftLight);
            out["right_light"] = Lit(indicators->_rightLight);
        } else if (const auto* light = dynamic_cast<const CarLightButton*>(part)) {
            out["headlight"] = light->_isOn;
        } else if (const auto* horn = dynamic_cast<const CarHorn*>(part)) {
            out["horn"] = horn->IsSounding();
        }
    }
    // The wheel object and its steering component may each be missing; the angle is then null, not
    // 0.
    const engine::GameObject* wheel = car->Steering();
    const auto* steering = wheel ? wheel->GetComponent<CarSteering>() : nullptr;
    out["wheel"] = steering ? nlohmann::ordered_json(Turn(steering->WheelAngle())) : nullptr;
    const auto* tutorial = car->_tutorial.Get();
    // Without a tutorial object the step is written as 0.
    out["tutorial_step"] = tutorial ? static_cast<int>(tutorial->CurrentStep()) : 0;
    // Read from the game data, so it doesn't depend on a tutorial object being present.
    out["tutorial_done"] = DataManager::Instance().GameData().IsCompleteTutorialCar;
}

// A wrong word count fails without setting an error text; the later failures explain themselves.
bool Drive(engine::ScriptContext&, const std::vector<std::string>& words, std::string& error) {
    if (words.size() != 2) return false;
    CarType type = CarType::None;
    // None is refused even if it parses, because it is the value for no car.
    if (!ParseCarType(words[1], type) || type == CarType::None) {
        error = "no car type named \"" + words[1] + "\"";
        return false;
    }
    if (!CarSimGameplayScreen::StartDrive(type)) {
        error = "the drive could not start (see the log): is the game scene up?";
        return false;
    }
    return true;
}

}  // namespace

VS_DUMP_SECTION("car", &WriteCar);
VS_SCRIPT_COMMAND({"drive", {"drive CAR"}, "starts a drive of that car (Bolide, Camaro, ...) over whatever shows, as the garage's play button does", false, &Drive});
