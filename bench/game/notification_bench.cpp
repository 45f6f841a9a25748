/*
 * Times one I_OnInit call of a NotificationManager on a fixed date. The configuration is parsed
 * once and shared by all passes, while the service and the manager are made anew for each pass
 * with the clock stopped. The reminders are counted before the manager is destroyed, and the last
 * pass's count is checked after the loop.
 */
#include <benchmark/benchmark.h>

#include "2_Toolkit/Database/ConfigCatalogue.h"
#include "engine/assets/asset_database.h"
#include "_FrameWork_Kelvo/Notifications/NotificationManager.h"
#include "engine/core/engine.h"
#include "engine/core/local_clock.h"
#include "engine/platform/log.h"
#include "engine/platform/memory_preferences.h"
#include "engine/services/notifications/local_notifications.h"

namespace {

// The largest month: 31 days from a Saturday at midnight, 82 reminders, scheduled into the
// local service kept in memory (the file is written at the frame's end, not timed here).
void BM_ScheduleLargestMonth(benchmark::State& state) {
    engine::ScopedLogCapture quiet;
    engine::MemoryPreferences prefs;
    engine::ScopedPreferences usePrefs(prefs);
    engine::Engine e;
    const std::string file = "config/NotificationConfig.json";
    auto json = e.Service<engine::AssetDatabase>().LoadJson(file);
    std::shared_ptr<const NotificationConfig> config;
    if (json) {
        auto parsed = ConfigCatalogue::Parse<NotificationConfig>(e, file, json.Value().dump());
        if (parsed) config = parsed.Value();
    }
    if (!config) {
        state.SkipWithError("no notification configuration");
        return;
    }
    engine::LocalClock::Of(e).Set({2022, 1, 1, 0, 0, 0});
    std::size_t scheduled = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The preferences object outlives the passes, so anything one pass stored would otherwise
        // still be there for the next.
        prefs.DeleteAll();
        auto& service = engine::NotificationService::Install<engine::LocalNotifications>(e);
        engine::GameObject* kept = e.CreateGameObject("GameSystems");
        NotificationManager& manager = *kept->AddComponent<NotificationManager>();
        // Both fields are filled before I_OnInit, because that call already does the scheduling.
        manager.data = config;
        manager.contents = {"one", "two", "three", "four"};
        state.ResumeTiming();
        manager.I_OnInit();  // channels, the month test and the whole month's schedule
        state.PauseTiming();
        scheduled = service.Notifications().size();
        e.Destroy(kept);
        // Ends the frame while the clock is stopped, which keeps the file write out of the result.
        // The zero length leaves the game time where it was.
        e.Step(0.f);
        state.ResumeTiming();
    }
    if (scheduled != 82) state.SkipWithError(("the largest month gave " + std::to_string(scheduled) + " reminders, not 82").c_str());
}
BENCHMARK(BM_ScheduleLargestMonth)->Unit(benchmark::kMicrosecond);

}  // namespace
