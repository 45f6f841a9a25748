// The `audio` section of a scripted run's dump: what the player hears and feels.
#include "2_Toolkit/VibrateManager/VibrationManager.h"
#include "engine/audio/audio_manager.h"
#include "engine/scripting/dump_sections.h"

namespace {

void WriteAudio(engine::Engine& e, nlohmann::ordered_json& out) {
    const auto& audio = e.Service<engine::AudioManager>();
    out["music_volume"] = audio.musicVolume();
    out["sound_volume"] = audio.soundVolume();
    out["music_muted"] = audio.IsMusicMuted();
    out["sound_muted"] = audio.IsSoundMuted();
    out["vibration"] = VibrationManager::isVibrateOn;
}

}  // namespace

VS_DUMP_SECTION("audio", &WriteAudio);
