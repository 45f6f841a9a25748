#pragma once

#include "engine/core/engine.h"
#include "engine/platform/result.h"

// Getting the game going on an engine: assets, languages, the sound library and the scenes,
// then the start-up scene.
namespace GameBoot {

// Loads what every scene needs and registers the scenes. Missing art draws as plain colour
// and a missing text shows its key (both logged); a configuration file that cannot be read
// fails, naming the file and the field, and the game must not start.
engine::Result<bool> Prepare(engine::Engine& e);
// Loads the start-up scene.
void Start(engine::Engine& e);
// Puts the game's process-wide switches back as a fresh process has them (a restart in a
// scripted run is a new launch).
void ResetProcessState();

}  // namespace GameBoot
