// The garage's `garage` dump section: the car on the turntable, its turn and its paint.
#include <cstdio>
#include <string>

#include "0_Game/Scripts/Gameplay/Car/Garage/CarGarageController.h"
#include "0_Game/Scripts/Views/CarSimMode/CustomCarScreen/CustomCarScreen.h"
#include "_Game/Scripts/Car/3D/CarRotate.h"
#include "engine/scripting/dump_sections.h"

namespace {

bool Active(const engine::GameObject* object) { return object && object->activeInHierarchy(); }

// "#RRGGBB" of a material's colour, as a player would name the paint.
std::string Hex(const engine::Color& c) {
    const auto byte = [](float v) {
        const float clamped = v > 0.f ? (v < 1.f ? v : 1.f) : 0.f;  // NaN reads as 0
        return static_cast<int>(clamped * 255.f + 0.5f);
    };
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b));
    return text;
}

// The colours of the paintable parts of the car on show, one per part, in order.
nlohmann::ordered_json Paint(const Car3D* car) {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    if (!car) return out;
    for (const auto& element : car->car3DElements) {
        const Car3DElement* part = element.Get();
        const engine::MeshRenderer* renderer = part ? part->Renderer() : nullptr;
        const engine::MaterialPtr material = renderer ? renderer->sharedMaterial() : nullptr;
        out.push_back(material ? nlohmann::ordered_json(Hex(material->color)) : nlohmann::ordered_json(nullptr));
    }
    return out;
}

// Shown only while the garage screen shows.
void WriteGarage(engine::Engine& e, nlohmann::ordered_json& out) {
    const auto* screen = e.FindObjectOfType<CustomCarScreen>(true);
    if (!screen || !screen->_isShowing) return;
    const auto* garage = e.FindObjectOfType<CarGarageController>(true);
    const CarType car = garage ? garage->CurrentCarType() : CarType::None;
    out["car"] = car == CarType::None ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(CarTypeName(car));
    const CarRotate* turntable = garage ? garage->Garage() : nullptr;
    out["turntable"] = turntable && turntable->gameObject().activeInHierarchy();
    out["angle"] = turntable ? turntable->TurnAngle() : 0.f;
    out["auto_turning"] = turntable && turntable->IsRotate && turntable->IsActiveAndEnabled();
    out["dragging"] = screen->_cameraDragger.Get() && screen->_cameraDragger.Get()->_isDragging;
    out["hint"] = Active(screen->_tutorial.Get());
    const engine::RectTransform* panel = screen->_colorsPanel.Get();
    out["swatches"] = panel && panel->gameObject().activeInHierarchy();
    out["paint"] = Paint(garage ? garage->CurrentCar() : nullptr);
}

}  // namespace

VS_DUMP_SECTION("garage", &WriteGarage);
