/*
 * Registers the steering wheel templates from a table, then the car model templates, and looks up
 * the shared car stats. Registering needs only the template registry, while the stats lookup reads
 * the loaded catalogue, so it finds nothing until the catalogue has been filled.
 */
#include "Scenes/CarTemplates.h"

#include <string>

#include "2_Toolkit/Database/ConfigCatalogue.h"
#include "Scenes/CarModels.h"
#include "Scenes/SceneKit.h"
#include "_Game/Scripts/Car/Steering/CarSteering.h"
#include "_Game/Scripts/Car/Steering/SteeringBolide.h"
#include "engine/core/template_registry.h"
#include "engine/platform/log.h"

namespace GameScenes {

using namespace scenekit;

namespace {

// One wheel's settings: `name` is both registry key and template name, `art` the sprite's name
// under ui/car/.
struct WheelDesign {
    const char* name;
    const char* art;
    float maxRotationAngle;
    float steeringSensitivity;
    bool hornMarker;
};

constexpr WheelDesign kWheels[] = {
    {"SteeringSport", "wheel_sport", 180.f, 1.f, false},
    {"SteeringClassic", "wheel_classic", 135.f, 1.f, false},
    {"SteeringBolide", "wheel_bolide", 90.f, 1.5f, true},
};

// Captures the design by value, so the template does not depend on the caller's reference staying
// alive.
engine::Template WheelTemplate(const WheelDesign& design) {
    return {design.name, [design](engine::GameObject& root) {
                engine::Engine& e = root.engine();
                Place(root, Centered({0, 0}, {640, 640}));
                auto& image = *root.AddComponent<engine::Image>();
                image.SetSprite(SpriteOrNull(e, "ui/car/" + std::string(design.art)));
                auto& wheel = *root.AddComponent<CarSteering>();
                wheel.maxRotationAngle = design.maxRotationAngle;
                wheel.steeringSensitivity = design.steeringSensitivity;
                // Wheels without a horn marker end here and get no SteeringBolide component.
                if (!design.hornMarker) return;
                engine::Image& marker = MakeImage(root, "HornActive", Centered({0, 150}, {120, 60}),
                                                  engine::Color::White(), SpriteOrNull(e, "ui/car/horn_marker"));
                marker.SetRaycastTarget(false);
                // The marker starts hidden; SteeringBolide receives it through tfHornActive.
                marker.gameObject().SetActive(false);
                root.AddComponent<SteeringBolide>()->tfHornActive = &marker.gameObject();
            }};
}

}  // namespace

void RegisterCarTemplates(engine::Engine& e) {
    auto& templates = e.Service<engine::TemplateRegistry>();
    for (const WheelDesign& design : kWheels) templates.Register(design.name, WheelTemplate(design));
    RegisterCarModelTemplates(e);
}

std::shared_ptr<const CarStatsConfig> FindCarStats(engine::Engine& e) {
    // Null entries are skipped, and the first one whose ID matches ends the search. The returned
    // pointer shares ownership with the catalogue.
    for (const auto& collection : e.Service<LoadedCatalogue>().collections)
        if (collection && collection->ID() == CarStatsConfig::kClassName)
            return std::dynamic_pointer_cast<const CarStatsConfig>(collection);
    engine::Log::Error("The car stats were not read; the car cannot move");
    return nullptr;
}

}  // namespace GameScenes
