#pragma once

#include "Scenes/GameScenes.h"
#include "engine/core/engine.h"

// Scene data of the bike ride: the bikes' templates and the ride's screens in "Gameplay".
namespace BikeScenes {

// One template per bike, by the names the bike catalogue uses. Registered before the
// catalogue is read, which checks them.
void RegisterBikeTemplates(engine::Engine& e);

// The ride screen (with the ride controller inside it, where the bike is made) and the spec
// sheet, added to the scene's screen list.
void BuildBikeRide(engine::Engine& e, GameScenes::ScreenList& screens);

}  // namespace BikeScenes
