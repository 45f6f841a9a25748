#pragma once

#include <string>
#include <vector>

#include "2_Toolkit/UI/GameScreen.h"
#include "engine/core/engine.h"

// One JSON line describing what the player sees: the active scene, the shown screens in
// registration order with their interactable controls and visible labels, the money, then
// the sections the modes register (engine/scripting/dump_sections.h).
std::string DumpState(engine::Engine& e);

// "Root/Child/Leaf" for an object.
std::string PathOf(const engine::GameObject& object);

// The shown screens, in registration order.
std::vector<const GameScreen*> ShownScreens(engine::Engine& e);
