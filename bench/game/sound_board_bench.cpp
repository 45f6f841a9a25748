// The sound board: showing a category's list of 40 sounds from the row pool.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "0_Game/Scripts/Configs/PlaySoundConfigCollection.h"
#include "0_Game/Scripts/Views/PlaySound/PlaySoundBikeSelectView.h"
#include "2_Toolkit/Database/ConfigManager.h"
#include "2_Toolkit/UI/UIManager.h"
#include "Scenes/GameScenes.h"
#include "engine/core/engine.h"
#include "engine/platform/log.h"
#include "engine/platform/memory_preferences.h"

namespace {

// Builds a catalogue of one category with `sounds` entries, numbered from 0: a count of 40 gives
// s0 to s39. Sprites and sounds are created in memory, one of each per entry, so no asset has to
// be loaded for the list.
std::shared_ptr<const PlaySoundConfigCollection> Catalogue(int sounds) {
    auto collection = std::make_shared<PlaySoundConfigCollection>();
    PlaySoundModeConfig mode;
    mode.Title = "soundboard.category.drift";
    for (int i = 0; i < sounds; ++i) {
        auto sound = std::make_shared<engine::SoundAsset>();
        sound->name = "s" + std::to_string(i);
        sound->clips.push_back({sound->name, "", 1.f});
        mode.Configs.push_back({i, sound->name, std::make_shared<engine::Sprite>(), sound});
    }
    collection->Configs.push_back(std::move(mode));
    return collection;
}

void BM_ShowSoundListOf40(benchmark::State& state) {
    engine::ScopedLogCapture quiet;
    engine::MemoryPreferences prefs;
    engine::ScopedPreferences usePrefs{prefs};
    engine::Engine e;
    // The catalogue is in place before the screens are built and before any frame runs, so
    // whatever looks it up from then on finds the 40 sounds.
    e.CreateGameObject("ConfigManager")->AddComponent<ConfigManager>()->_configs = {Catalogue(40)};
    GameScenes::ScreenList screens;
    GameScenes::BuildSoundBoard(e, screens);
    // The manager gets the views that BuildSoundBoard collected in `screens`, and the two frames
    // after it let the new objects start up before the list is used.
    e.CreateGameObject("UIManager")->AddComponent<UIManager>()->_views = screens.views;
    e.RunFrames(2, 1.f / 61.f);
    auto* list = e.FindObjectOfType<PlaySoundBikeSelectView>();
    list->Show(PlaySoundModeType::Drift);  // the pool grows to 40 rows once
    list->Hide();
    for (auto _ : state) {
        list->Show(PlaySoundModeType::Drift);
        state.PauseTiming();
        // Hidden with the clock stopped, so each timed Show starts from a closed list and the cost
        // of closing stays out.
        list->Hide();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ShowSoundListOf40)->Unit(benchmark::kMicrosecond);

}  // namespace
