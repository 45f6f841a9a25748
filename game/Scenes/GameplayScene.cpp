/*
 * Assembles the gameplay scene and registers the scene builders with the engine. One ScreenList
 * passes through all the screen builders and then moves into the UIManager, so a new builder must
 * be called before that hand-over.
 */
#include "2_Toolkit/Database/ConfigCatalogue.h"
#include "2_Toolkit/Database/ConfigManager.h"
#include "2_Toolkit/UI/UIManager.h"
#include <utility>

#include "Scenes/BikeScenes.h"
#include "Scenes/CarTemplates.h"
#include "Scenes/GameScenes.h"

namespace GameScenes {

void BuildGameplay(engine::Engine& e) {
    ScreenList screens;
    BuildGameplayMenus(e, screens);
    BuildGameplayBikeShop(e, screens);
    BikeScenes::BuildBikeRide(e, screens);
    BuildGameplayCarList(e, screens);
    BuildCarDrive(e, screens);
    BuildCarGarage(e, screens);
    BuildSoundBoard(e, screens);
    BuildGameplayOverlays(e, screens);
    UIManager& ui = *e.CreateGameObject("UIManager")->AddComponent<UIManager>();
    ui._views = std::move(screens.views);
    ui._showOnStartViews = std::move(screens.showOnStart);
    // The configs come from the LoadedCatalogue service, which must therefore exist before this
    // scene is built.
    e.CreateGameObject("ConfigManager")->AddComponent<ConfigManager>()->_configs =
        e.Service<LoadedCatalogue>().collections;
}

void RegisterAll(engine::Engine& e) {
    BikeScenes::RegisterBikeTemplates(e);
    e.scenes().Register(kStartup, BuildStartup);
    e.scenes().Register(kLanguageSelect, BuildLanguageSelect);
    e.scenes().Register(kGameplay, BuildGameplay);
    RegisterCarTemplates(e);
}

}  // namespace GameScenes
