#include "Scenes/GameBoot.h"

#include "2_Toolkit/Database/ConfigCatalogue.h"
#include "Scenes/GameScenes.h"
#include "engine/assets/asset_database.h"
#include "engine/audio/audio_manager.h"
#include "engine/audio/observing_audio_backend.h"
#include "engine/assets/sound_library.h"
#include "engine/core/process_state.h"
#include "engine/localization/localization.h"

namespace GameBoot {

// The languages, the sound library and the configuration files ship with the game: without
// any of them the game would run on with missing texts, silence or empty screens, so it stops.
// The caller reports the reason (the executable in one line), so nothing is logged here.
engine::Result<bool> Prepare(engine::Engine& e) {
    auto fail = [](const std::string& why) { return engine::Result<bool>::Failure(why); };
    auto& assets = e.Service<engine::AssetDatabase>();
    auto languages = e.Service<engine::Localization>().Load(assets);
    if (!languages) return fail("languages could not be loaded: " + languages.Error());
    auto& audio = e.Service<engine::AudioManager>();
    audio.SetBackend(std::make_shared<engine::ObservingAudioBackend>(nullptr));
    auto sounds = engine::LoadSoundLibrary(audio, assets);
    if (!sounds) return fail("the sound library could not be loaded: " + sounds.Error());
    GameScenes::RegisterAll(e);
    auto catalogue = ConfigCatalogue::LoadAll(e);
    if (!catalogue) return fail(catalogue.Error());
    e.Service<LoadedCatalogue>().collections = std::move(catalogue).Value();
    return engine::Result<bool>::Success(true);
}

void Start(engine::Engine& e) { e.scenes().LoadSceneImmediate(GameScenes::kStartup); }

void ResetProcessState() { engine::ProcessState::ResetAll(); }

}  // namespace GameBoot
