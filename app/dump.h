#pragma once

#include <string>

#include "engine/core/engine.h"

// One JSON line describing what the player sees: the active scene, the shown screens in
// registration order with their interactable controls and visible labels, the money, then
// the sections the modes register (engine/scripting/dump_sections.h).
std::string DumpState(engine::Engine& e);

// "Root/Child/Leaf" for an object.
std::string PathOf(const engine::GameObject& object);
