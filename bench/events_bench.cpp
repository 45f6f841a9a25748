/*
 * Times one raise of an event with ten listeners, for plain owners, engine-object owners and a
 * call that passes an argument. Each benchmark subscribes its owners to a local event before the
 * timed loop, then raises it once per iteration.
 */
#include <benchmark/benchmark.h>

#include <array>

#include "engine/core/object.h"
#include "engine/events/event.h"

namespace {

constexpr int kListeners = 10;

struct PlainCounter {
    int calls = 0;
    void OnRaise() { ++calls; }
    void OnValue(int v) { calls += v; }
};

// Counts just as PlainCounter does, so the two benchmarks without an argument differ only in the
// kind of owner.
class ObjectCounter : public engine::Object {
    VS_CLASS(ObjectCounter)

public:
    int calls = 0;
    void OnRaise() { ++calls; }
};

// Owners that are not engine objects: no liveness lookups.
void BM_RaiseTenPlainListeners(benchmark::State& state) {
    // Listeners are added by address, so the array stays in place; declared before the event, it
    // is also destroyed after it.
    std::array<PlainCounter, kListeners> owners{};
    engine::Event<> event;
    for (PlainCounter& o : owners) event.AddListener(&o, &PlainCounter::OnRaise);
    for (auto _ : state) {
        event.Raise();
        // Makes the count observable, so the compiler cannot discard the work of the raise.
        benchmark::DoNotOptimize(owners[0].calls);
    }
    benchmark::DoNotOptimize(owners);
}
BENCHMARK(BM_RaiseTenPlainListeners);

// Engine-object owners: each call checks the owner is still alive.
void BM_RaiseTenObjectListeners(benchmark::State& state) {
    std::array<ObjectCounter, kListeners> owners{};
    engine::Event<> event;
    for (ObjectCounter& o : owners) event.AddListener(&o, &ObjectCounter::OnRaise);
    for (auto _ : state) {
        event.Raise();
        benchmark::DoNotOptimize(owners[0].calls);
    }
    benchmark::DoNotOptimize(owners);
}
BENCHMARK(BM_RaiseTenObjectListeners);

void BM_RaiseTenListenersWithArgument(benchmark::State& state) {
    std::array<PlainCounter, kListeners> owners{};
    engine::Event<int> event;
    for (PlainCounter& o : owners) event.AddListener(&o, &PlainCounter::OnValue);
    // With 1 as the argument, `calls` still counts raises: five raises leave 5 in each owner.
    int value = 1;
    for (auto _ : state) {
        event.Raise(value);
        benchmark::DoNotOptimize(owners[0].calls);
    }
    benchmark::DoNotOptimize(owners);
}
BENCHMARK(BM_RaiseTenListenersWithArgument);

}  // namespace
