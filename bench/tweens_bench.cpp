#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/tweens/tweens.h"

namespace {

constexpr int kTweens = 1000;

// One tween-phase tick with 1,000 running tweens, the way a busy screen has them: position
// moves, scales, punches and endless incremental rotations on separate objects.
void BM_TickThousandRunningTweens(benchmark::State& state) {
    engine::Engine e;
    std::vector<engine::GameObject*> objects;
    for (int i = 0; i < kTweens; ++i) objects.push_back(e.CreateGameObject("o"));
    for (int i = 0; i < kTweens; ++i) {
        engine::Transform& t = objects[static_cast<std::size_t>(i)]->transform();
        switch (i % 4) {
            case 0: engine::Tweens::LocalMove(t, {100.f, 50.f, 0.f}, 1e6f).SetLoops(-1); break;
            case 1: engine::Tweens::Scale(t, 2.f, 1e6f).SetLoops(-1, engine::LoopType::Yoyo); break;
            case 2: engine::Tweens::PunchScale(t, {0.2f, 0.2f, 0.2f}, 1e6f).SetLoops(-1); break;
            default:
                engine::Tweens::LocalRotate(t, {0.f, 0.f, 180.f}, 2.f)
                    .SetEase(engine::Ease::Linear)
                    .SetLoops(-1, engine::LoopType::Incremental);
        }
    }
    engine::TweenManager& manager = e.Service<engine::TweenManager>();
    manager.Tick(0.f, 0.f);  // every tween started
    for (auto _ : state) {
        manager.Tick(1.f / 60.f, 1.f / 60.f);
        benchmark::ClobberMemory();
    }
    state.counters["tweens"] = static_cast<double>(manager.ActiveCount());
}
BENCHMARK(BM_TickThousandRunningTweens)->Unit(benchmark::kMicrosecond);

}  // namespace
