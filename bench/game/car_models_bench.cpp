// Loading the garage's 3D cars: every catalogue car's model made under a switched-off
// turntable, as the garage does when its scene starts.
#include <benchmark/benchmark.h>

#include <memory>

#include "0_Game/Scripts/Gameplay/Car/Garage/Car3D.h"
#include "Scenes/CarModels.h"
#include "engine/assets/asset_database.h"
#include "engine/core/engine.h"
#include "engine/core/template_registry.h"

namespace {

// Makes the 14 models; false when one is missing.
bool MakeEveryCar(engine::Engine& e, engine::GameObject& container) {
    auto& templates = e.Service<engine::TemplateRegistry>();
    for (int i = 0; i < static_cast<int>(CarType::None); ++i) {
        auto model = templates.Find(GameScenes::CarModelTemplateName(static_cast<CarType>(i)));
        engine::GameObject* car = model ? e.Instantiate(*model, &container) : nullptr;
        Car3D* car3D = car ? car->GetComponent<Car3D>() : nullptr;
        if (!car3D) return false;
        car3D->OnInit();
        car->SetActive(false);
    }
    return true;
}

// Arg 1: a fresh asset database each time, so the files are read and checked again (the
// first load of a run); arg 0: the models already read (every later load).
void BM_LoadEveryCarModel(benchmark::State& state) {
    const bool cold = state.range(0) != 0;
    auto e = std::make_unique<engine::Engine>();
    GameScenes::RegisterCarModelTemplates(*e);
    for (auto _ : state) {
        state.PauseTiming();
        if (cold) {
            e = std::make_unique<engine::Engine>();
            GameScenes::RegisterCarModelTemplates(*e);
        }
        engine::GameObject* turntable = e->CreateGameObject("Turntable");
        turntable->SetActive(false);
        state.ResumeTiming();
        if (!MakeEveryCar(*e, *turntable)) state.SkipWithError("a car model is missing");
        e->Step(1.f / 61.f);  // the frame that wakes them
        state.PauseTiming();
        e->Destroy(turntable);
        e->Step(1.f / 61.f);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadEveryCarModel)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
