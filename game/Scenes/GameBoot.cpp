#include "Scenes/GameBoot.h"

#include "2_Toolkit/VibrateManager/VibrationManager.h"
#include "Scenes/GameScenes.h"
#include "engine/assets/asset_database.h"
#include "engine/audio/audio_manager.h"
#include "engine/audio/observing_audio_backend.h"
#include "engine/audio/sound_library.h"
#include "engine/localization/localization.h"
#include "engine/platform/log.h"

namespace GameBoot {

void Prepare(engine::Engine& e) {
    auto& assets = e.Service<engine::AssetDatabase>();
    auto languages = e.Service<engine::Localization>().Load(assets);
    if (!languages) engine::Log::Error("Languages could not be loaded: {0}", languages.Error());
    auto& audio = e.Service<engine::AudioManager>();
    audio.SetBackend(std::make_shared<engine::ObservingAudioBackend>(nullptr));
    auto sounds = engine::LoadSoundLibrary(audio, assets);
    if (!sounds) engine::Log::Error("The sound library could not be loaded: {0}", sounds.Error());
    GameScenes::RegisterAll(e);
}

void Start(engine::Engine& e) { e.scenes().LoadSceneImmediate(GameScenes::kStartup); }

void ResetProcessState() { VibrationManager::isVibrateOn = true; }

}  // namespace GameBoot
