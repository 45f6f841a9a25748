#pragma once

#include "engine/core/engine.h"

// Getting the game going on an engine: assets, languages, the sound library and the scenes,
// then the start-up scene.
namespace GameBoot {

// Loads what every scene needs and registers the scenes. Problems are logged; the game
// still starts (missing art draws as plain colour, a missing text shows its key).
void Prepare(engine::Engine& e);
// Loads the start-up scene.
void Start(engine::Engine& e);
// Puts the game's process-wide switches back as a fresh process has them (a restart in a
// scripted run is a new launch).
void ResetProcessState();

}  // namespace GameBoot
