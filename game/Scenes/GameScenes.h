#pragma once

#include "engine/core/engine.h"

// The game's scenes. The start-up scene is the first one loaded; the code never names it
// anywhere else.
namespace GameScenes {

inline constexpr const char* kStartup = "Init";
inline constexpr const char* kLanguageSelect = "LanguageSelect";
inline constexpr const char* kGameplay = "Gameplay";

void BuildStartup(engine::Engine& e);
void BuildLanguageSelect(engine::Engine& e);
void BuildGameplay(engine::Engine& e);

// Registers every scene's builder with the engine.
void RegisterAll(engine::Engine& e);

}  // namespace GameScenes
