#include <benchmark/benchmark.h>

#include "2_Toolkit/UI/UIManager.h"
#include "Scenes/GameBoot.h"
#include "Scenes/GameScenes.h"
#include "engine/core/engine.h"
#include "engine/platform/log.h"
#include "engine/platform/memory_preferences.h"
#include "engine/platform/network.h"

namespace {

// One headless frame of the game scene with every overlay built, registered and hidden (the
// no-internet check runs each frame), after the start-up's kept managers have settled.
void BM_GameplayFrameWithHiddenOverlays(benchmark::State& state) {
    engine::ScopedLogCapture quiet;
    engine::ScopedNetworkReachability online(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    engine::MemoryPreferences prefs;
    engine::ScopedPreferences usePrefs(prefs);
    engine::Engine e;
    if (!GameBoot::Prepare(e)) state.SkipWithError("the game could not start");
    GameBoot::Start(e);
    e.RunFrames(30, 1.f / 61.f);
    if (!e.scenes().LoadSceneImmediate(GameScenes::kGameplay)) state.SkipWithError("no game scene");
    e.RunFrames(120, 1.f / 61.f);
    if (UIManager::Instance()._viewsDic.size() < 5) state.SkipWithError("the overlays are not registered");
    for (auto _ : state) e.Step(1.f / 61.f);
    GameBoot::ResetProcessState();
}
BENCHMARK(BM_GameplayFrameWithHiddenOverlays)->Unit(benchmark::kMicrosecond);

}  // namespace
