#pragma once

#include <vector>

#include "2_Toolkit/UI/GameScreen.h"
#include "engine/core/engine.h"

// The game's scenes. The start-up scene is the first one loaded; the code never names it
// anywhere else.
namespace GameScenes {

inline constexpr const char* kStartup = "Init";
inline constexpr const char* kLanguageSelect = "LanguageSelect";
inline constexpr const char* kGameplay = "Gameplay";

// Drawing order of the "Gameplay" canvases: a mode's screens at the bottom, the overlays over
// them, the rate-us popup over the refuel popup and the no-internet overlay above everything.
namespace SortingOrder {
inline constexpr int kModeScreen = 0;
inline constexpr int kIntro = 5;  // over the home menu it is shown with
inline constexpr int kModeOverlay = 10;  // a mode's own overlays (siren, airbag)
inline constexpr int kSettings = 20;
inline constexpr int kMessage = 30;
inline constexpr int kRefuel = 40;
inline constexpr int kRateUs = 50;
inline constexpr int kNoInternet = 100;
}  // namespace SortingOrder

// What a part of the "Gameplay" scene hands to the scene's screen registry, in list order.
struct ScreenList {
    std::vector<engine::Ref<GameScreen>> views;
    std::vector<engine::Ref<GameScreen>> showOnStart;
};

void BuildStartup(engine::Engine& e);
void BuildLanguageSelect(engine::Engine& e);
void BuildGameplay(engine::Engine& e);
// The sound board's pages: categories, a category's sounds, the player page.
void BuildSoundBoard(engine::Engine& e, ScreenList& screens);
// The overlays every mode opens: settings, message, refuel, rate-us, no-internet.
void BuildGameplayOverlays(engine::Engine& e, ScreenList& screens);
// The car drive: its screen, controller, dashboard and tutorial, and the police and airbag overlays.
void BuildCarDrive(engine::Engine& e, ScreenList& screens);
// The garage: the turntable with every car's model, its camera, and the garage screen.
void BuildCarGarage(engine::Engine& e, ScreenList& screens);

// The home menu and the one-time intro, both start screens.
void BuildGameplayMenus(engine::Engine& e, ScreenList& screens);

// The bike shop with its row templates.
void BuildGameplayBikeShop(engine::Engine& e, ScreenList& screens);

// The car list with its tile template.
void BuildGameplayCarList(engine::Engine& e, ScreenList& screens);

// Registers every scene's builder with the engine.
void RegisterAll(engine::Engine& e);

}  // namespace GameScenes
