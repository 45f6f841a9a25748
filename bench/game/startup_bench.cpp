#include <benchmark/benchmark.h>

#include "Scenes/GameBoot.h"
#include "engine/core/engine.h"
#include "engine/platform/log.h"
#include "engine/platform/memory_preferences.h"

namespace {

// A headless launch from nothing through the 6-second loading screen until the language
// scene is active. The counter "speedup" is game time over wall time.
void BM_HeadlessStartupToLanguageScene(benchmark::State& state) {
    engine::ScopedLogCapture quiet;
    double gameSeconds = 0.0;
    for (auto _ : state) {
        engine::MemoryPreferences prefs;
        engine::ScopedPreferences usePrefs(prefs);
        engine::Engine e;
        if (!GameBoot::Prepare(e)) state.SkipWithError("the game could not start");
        GameBoot::Start(e);
        while (e.scenes().ActiveScene().name != "LanguageSelect" && e.time().time < 60.f) e.Step(1.f / 61.f);
        gameSeconds += e.time().time;
        GameBoot::ResetProcessState();
    }
    state.counters["game_s_per_wall_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeadlessStartupToLanguageScene)->Unit(benchmark::kMillisecond);

}  // namespace
