#pragma once

#include <memory>

#include "0_Game/Scripts/Gameplay/Car/CarStatsConfig.h"
#include "engine/core/engine.h"

namespace GameScenes {

// The car templates the car catalogue names: the steering wheels ("SteeringSport",
// "SteeringClassic", "SteeringBolide") and every car's 3D model ("CarModel" + the car
// type's name, see CarModels.h).
void RegisterCarTemplates(engine::Engine& e);

// The shared car stats read at start-up, or null (logged) when none were read.
std::shared_ptr<const CarStatsConfig> FindCarStats(engine::Engine& e);

}  // namespace GameScenes
