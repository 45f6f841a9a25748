// Cost of one scheduler tick with many suspended routines.
// Run: engine_bench --benchmark_filter=Tick --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/tasks/task.h"

namespace {

using engine::NextFrame;
using engine::Task;
using engine::TaskScheduler;
using engine::WaitSeconds;
using engine::WaitUntil;

constexpr float kFrame = 1.f / 60.f;

Task<> EveryFrame() {
    for (;;) co_await NextFrame();
}

Task<> LongDelay() {
    for (;;) co_await WaitSeconds(1e9f);
}

Task<> NeverTrue(const bool& flag) {
    auto ready = [&flag] { return flag; };
    for (;;) co_await WaitUntil(ready);
}

// Every routine resumes and waits for the next frame again: the per-frame routine path.
void BM_TickResumingNextFrameTasks(benchmark::State& state) {
    TaskScheduler scheduler;
    TaskScheduler::Scope scope(scheduler);
    std::vector<Task<>> tasks;
    for (int i = 0; i < state.range(0); ++i) tasks.push_back(EveryFrame());
    scheduler.Tick(kFrame, kFrame);
    for (auto _ : state) scheduler.Tick(kFrame, kFrame);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TickResumingNextFrameTasks)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Waits that are checked but not due: the cost of idle timers.
void BM_TickPendingDelays(benchmark::State& state) {
    TaskScheduler scheduler;
    TaskScheduler::Scope scope(scheduler);
    std::vector<Task<>> tasks;
    for (int i = 0; i < state.range(0); ++i) tasks.push_back(LongDelay());
    scheduler.Tick(kFrame, kFrame);
    for (auto _ : state) scheduler.Tick(kFrame, kFrame);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TickPendingDelays)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Conditions polled each tick that stay false.
void BM_TickPollingConditions(benchmark::State& state) {
    TaskScheduler scheduler;
    TaskScheduler::Scope scope(scheduler);
    bool flag = false;
    std::vector<Task<>> tasks;
    for (int i = 0; i < state.range(0); ++i) tasks.push_back(NeverTrue(flag));
    scheduler.Tick(kFrame, kFrame);
    for (auto _ : state) scheduler.Tick(kFrame, kFrame);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TickPollingConditions)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
