/*
 * Measures how long one TweenManager tick takes while 1,000 tweens run, once per kind and once for
 * a mix. The benchmark argument picks the kind, StartTween turns it into a tween that loops
 * without end, and the timed loop then advances the manager by a sixtieth of a second per pass.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/tweens/tweens.h"

namespace {

constexpr int kTweens = 1000;

// The values are the benchmark arguments, and the mix relies on kMove to kRotate being
// consecutive: kMove + i % 4 gives kScale for i = 5 and stops short of kDelayedCall.
enum Kind { kMixed, kMove, kScale, kPunch, kRotate, kDelayedCall };

void StartTween(engine::Transform& t, int kind) {
    using engine::LoopType;
    using engine::Tweens::LocalMove;
    switch (kind) {
        // At 1/60 s per tick a duration of 1e6 s lasts about 60 million ticks, so loop ends stay
        // out of the timing.
        case kMove: LocalMove(t, {100.f, 50.f, 0.f}, 1e6f).SetLoops(-1); break;
        case kScale: engine::Tweens::Scale(t, 2.f, 1e6f).SetLoops(-1, LoopType::Yoyo); break;
        case kPunch: engine::Tweens::PunchScale(t, {0.2f, 0.2f, 0.2f}, 1e6f).SetLoops(-1); break;
        case kRotate:
            // Unlike the others, this one completes a loop about every 120 ticks.
            engine::Tweens::LocalRotate(t, {0.f, 0.f, 180.f}, 2.f)
                .SetEase(engine::Ease::Linear)
                .SetLoops(-1, LoopType::Incremental);
            break;
        default: engine::Tweens::DelayedCall(&t.gameObject(), 1e6f, [] {}).SetLoops(-1);
    }
}

// One tween-phase tick with 1,000 running tweens on separate objects. Mixed: a quarter each
// of position moves, yoyo scales, punches and endless incremental spins.
void BM_TickThousandRunningTweens(benchmark::State& state) {
    const int kind = static_cast<int>(state.range(0));
    engine::Engine e;
    std::vector<engine::GameObject*> objects;
    for (int i = 0; i < kTweens; ++i) objects.push_back(e.CreateGameObject("o"));
    for (int i = 0; i < kTweens; ++i)
        StartTween(objects[static_cast<std::size_t>(i)]->transform(), kind == kMixed ? kMove + i % 4 : kind);
    engine::TweenManager& manager = e.Service<engine::TweenManager>();
    manager.Tick(0.f, 0.f);  // every tween started
    for (auto _ : state) {
        manager.Tick(1.f / 60.f, 1.f / 60.f);
        benchmark::ClobberMemory();
    }
    state.counters["tweens"] = static_cast<double>(manager.ActiveCount());
}
BENCHMARK(BM_TickThousandRunningTweens)
    ->ArgName("kind")  // 0 mixed, 1 move, 2 scale, 3 punch, 4 rotate, 5 delayed call
    ->DenseRange(kMixed, kDelayedCall)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
