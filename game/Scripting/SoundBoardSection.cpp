// The `soundBoard` section of a scripted run's dump: the page on show, its category, the
// selected sound, the loop and pause settings, what plays and when it plays next.
#include <cmath>

#include "0_Game/Scripts/Views/PlaySound/PlaySoundBikeSelectView.h"
#include "0_Game/Scripts/Views/PlaySound/PlaySoundGameplayView/PlaySoundGameplayView.h"
#include "0_Game/Scripts/Views/PlaySound/PlaySoundModeSelect/PlaySoundCategorySelectScreen.h"
#include "engine/audio/audio_manager.h"
#include "engine/scripting/dump_sections.h"

namespace {

using Json = nlohmann::ordered_json;

void WriteSoundBoard(engine::Engine& e, Json& out) {
    auto* categories = e.FindObjectOfType<PlaySoundCategorySelectScreen>();
    auto* list = e.FindObjectOfType<PlaySoundBikeSelectView>();
    auto* player = e.FindObjectOfType<PlaySoundGameplayView>();
    if (player && player->_isShowing) {
        out["page"] = "player";
        out["category"] = ToString(player->CurrentModeType());
        const PlaySoundItem* selected = player->CurrentItemSelected();
        out["selected"] = selected && selected->Config() ? Json(selected->Config()->BikeName) : Json();
        out["loop"] = player->IsLoopOn();
        out["pause"] = player->DelayLength();
        const engine::SoundAssetPtr& sound = player->CurrentPlayingSound();
        const bool playing = sound && e.Service<engine::AudioManager>().IsPlaying(sound);
        out["playing"] = playing ? Json(sound->name) : Json();
        out["looping"] = playing && sound->loopMode == engine::SoundLoopMode::Loop;
        // Hundredths keep the line short; real seconds until the pending play.
        const float next = std::round(player->SecondsUntilNextPlay() * 100.f) / 100.f;
        out["nextPlayIn"] = player->IsPlayPending() ? Json(next) : Json();
    } else if (list && list->_isShowing) {
        out["page"] = "sounds";
        out["category"] = ToString(list->CurrentMode());
    } else if (categories && categories->_isShowing) {
        out["page"] = "categories";
    }
}

}  // namespace

VS_DUMP_SECTION("soundBoard", &WriteSoundBoard);
