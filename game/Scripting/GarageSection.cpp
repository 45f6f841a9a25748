// The garage's `garage` dump section: the car on the turntable, its turn and its paint.
#include "0_Game/Scripts/Gameplay/Car/Garage/CarGarageController.h"
#include "0_Game/Scripts/Views/CarSimMode/CustomCarScreen/CustomCarScreen.h"
#include "_Game/Scripts/Car/3D/CarRotate.h"
#include "engine/scripting/dump_sections.h"

namespace {

bool Active(const engine::GameObject* object) { return object && object->activeInHierarchy(); }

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
}

}  // namespace

VS_DUMP_SECTION("garage", &WriteGarage);
