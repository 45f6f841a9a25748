#include "2_Toolkit/Database/ConfigCatalogue.h"
#include "2_Toolkit/Database/ConfigManager.h"
#include "2_Toolkit/UI/UIManager.h"
#include "Scenes/GameScenes.h"

namespace GameScenes {

void BuildGameplay(engine::Engine& e) {
    e.CreateGameObject("UIManager")->AddComponent<UIManager>();
    e.CreateGameObject("ConfigManager")->AddComponent<ConfigManager>()->_configs =
        e.Service<LoadedCatalogue>().collections;
}

void RegisterAll(engine::Engine& e) {
    e.scenes().Register(kStartup, BuildStartup);
    e.scenes().Register(kLanguageSelect, BuildLanguageSelect);
    e.scenes().Register(kGameplay, BuildGameplay);
}

}  // namespace GameScenes
