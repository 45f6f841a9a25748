#pragma once

#include <string>

#include "0_Game/Scripts/Configs/CarType.h"
#include "0_Game/Scripts/Gameplay/Car/Garage/Car3D.h"
#include "engine/core/engine.h"
#include "engine/render/model.h"

namespace GameScenes {

// The template name of a car's 3D model ("CarModel" + the type's name, "CarModelBolide").
std::string CarModelTemplateName(CarType type);
// The model file's asset name ("car_bolide": assets/models/car_bolide.vsm).
std::string CarModelAssetName(CarType type);

// Registers one template per car type. Each reads its model through the asset database when
// it is first built; a model that cannot be read is logged (naming the file) and the car is
// built with its root component and nothing to draw.
void RegisterCarModelTemplates(engine::Engine& e);

// Puts a model under `root` as a garage car: the root's Car3D lists the paintable parts as
// elements, the "PaintStart" and "PaintEnd" markers and the effect part. Missing markers
// or effect are logged; the car is still built.
Car3D& BuildCar3D(engine::GameObject& root, const engine::Model& model);

}  // namespace GameScenes
