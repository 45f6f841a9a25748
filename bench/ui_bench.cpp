// Hit testing cost of a tap on a busy interface: 10 canvases of 50 buttons each.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace {

using namespace engine;

constexpr int kCanvases = 10;
constexpr int kWidgetsPerCanvas = 50;

// Each canvas holds a panel with 50 labelled buttons in a grid; the canvases' grids are
// shifted so that a point over a button of the bottom canvas misses all the others.
struct BusyInterface {
    Engine engine;
    Vector2 bottomButton{};
    Vector2 nothing{5.f, 5.f};

    explicit BusyInterface(int canvases = kCanvases, bool labels = true) {
        for (int c = 0; c < canvases; ++c) {
            GameObject* canvas = engine.CreateGameObject("Canvas" + std::to_string(c));
            canvas->AddComponent<RectTransform>();
            canvas->AddComponent<Canvas>()->SetSortingOrder(c);
            canvas->AddComponent<GraphicRaycaster>();
            GameObject* panel = CreateUiObject(engine, "Panel", canvas);
            panel->GetComponent<RectTransform>()->StretchToParent();
            for (int w = 0; w < kWidgetsPerCanvas - 1; ++w) {
                GameObject* button = CreateUiObject(engine, "Button" + std::to_string(w), panel);
                RectTransform* r = button->GetComponent<RectTransform>();
                r->SetAnchors({0, 0}, {0, 0});
                r->SetPivot({0, 0});
                r->SetAnchoredPosition({20.f + static_cast<float>(w % 7) * 150.f,
                                        100.f + static_cast<float>(w / 7) * 250.f + static_cast<float>(c) * 20.f});
                r->SetSizeDelta({100.f, 15.f});
                button->AddComponent<Image>();
                button->AddComponent<Button>();
                if (!labels) continue;
                GameObject* label = CreateUiObject(engine, "Label", button);
                label->GetComponent<RectTransform>()->StretchToParent();
                label->AddComponent<Text>()->SetRaycastTarget(false);
            }
        }
        bottomButton = {70.f, 107.f};  // Canvas0/Panel/Button0
        engine.Step(0.016f);
    }
};

void BM_TapHitTestBottomCanvas(benchmark::State& state) {
    BusyInterface ui;
    EventSystem& events = ui.engine.Service<EventSystem>();
    if (events.Raycast(ui.bottomButton).gameObject == nullptr) state.SkipWithError("setup does not hit");
    for (auto _ : state) benchmark::DoNotOptimize(events.Raycast(ui.bottomButton));
}
BENCHMARK(BM_TapHitTestBottomCanvas)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_TapHitTestMiss(benchmark::State& state) {
    BusyInterface ui;
    EventSystem& events = ui.engine.Service<EventSystem>();
    for (auto _ : state) benchmark::DoNotOptimize(events.Raycast(ui.nothing));
}
BENCHMARK(BM_TapHitTestMiss)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_TapHitTestMissUnlabelled(benchmark::State& state) {
    BusyInterface ui(static_cast<int>(state.range(0)), false);
    EventSystem& events = ui.engine.Service<EventSystem>();
    for (auto _ : state) benchmark::DoNotOptimize(events.Raycast(ui.nothing));
}
BENCHMARK(BM_TapHitTestMissUnlabelled)->Arg(1)->Arg(10)->Repetitions(5)->ReportAggregatesOnly(true);

// A whole tap (press and release, each with its hit test and handlers) through the queue.
void BM_TapProcessed(benchmark::State& state) {
    BusyInterface ui;
    EventSystem& events = ui.engine.Service<EventSystem>();
    for (auto _ : state) {
        events.QueuePointerDown(0, ui.bottomButton);
        events.QueuePointerUp(0, ui.bottomButton);
        events.ProcessQueued();
    }
}
BENCHMARK(BM_TapProcessed)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
