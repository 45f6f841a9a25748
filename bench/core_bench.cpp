/*
 * Times two engine basics: a frame step over many updating components, and getting an object back
 * from a weak handle. Each benchmark builds its engine and objects before the timed loop, so their
 * creation is not measured.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/engine.h"

namespace {

class Spinner : public engine::Component {
    VS_CLASS(Spinner)
public:
    float angle = 0.f;
    void Update() override { angle += engine::Time::deltaTime(); }
};

// One frame of 1,000 active components that each have a per-frame step.
void BM_FrameOfThousandComponents(benchmark::State& state) {
    engine::Engine e;
    for (int i = 0; i < 1000; ++i) e.CreateGameObject("spinner")->AddComponent<Spinner>();
    e.Step(1.f / 61.f);  // past the Start steps
    for (auto _ : state) e.Step(1.f / 61.f);
}
BENCHMARK(BM_FrameOfThousandComponents);

void BM_ResolveWeakHandle(benchmark::State& state) {
    engine::Engine e;
    std::vector<engine::Ref<engine::GameObject>> refs;
    for (int i = 0; i < 64; ++i) refs.emplace_back(e.CreateGameObject("o"));
    std::size_t i = 0;
    for (auto _ : state) {
        // Masking with 63 cycles through the 64 handles, so 64 gives 0 again; the handle count
        // must stay a power of two that matches the mask.
        benchmark::DoNotOptimize(refs[i & 63].Get());
        ++i;
    }
}
BENCHMARK(BM_ResolveWeakHandle);

}  // namespace
