// Hit testing cost of a tap on a busy interface: 10 canvases of 50 widgets each.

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
constexpr int kWidgetsPerCanvas = 50;  // a full-screen panel and 49 buttons

// Each canvas holds a full-screen panel image with 49 buttons (image + button) in a grid,
// optionally each with a text label child. The grids are shifted per canvas, so a point over
// a button of the bottom canvas misses everything in the nine canvases above it, and a point
// in a corner misses everything but the panels, which are no raycast targets.
struct BusyInterface {
    Engine engine;
    Vector2 bottomButton{70.f, 107.f};  // Canvas0/Panel/Button0
    Vector2 nothing{5.f, 5.f};

    explicit BusyInterface(bool labels) {
        for (int c = 0; c < kCanvases; ++c) {
            GameObject* canvas = engine.CreateGameObject("Canvas" + std::to_string(c));
            canvas->AddComponent<RectTransform>();
            canvas->AddComponent<Canvas>()->SetSortingOrder(c);
            canvas->AddComponent<GraphicRaycaster>();
            GameObject* panel = CreateUiObject(engine, "Panel", canvas);
            panel->GetComponent<RectTransform>()->StretchToParent();
            panel->AddComponent<Image>()->SetRaycastTarget(false);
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
        engine.Step(0.016f);
    }
};

template <bool kLabels, bool kHit>
void HitTest(benchmark::State& state) {
    BusyInterface ui(kLabels);
    EventSystem& events = ui.engine.Service<EventSystem>();
    const Vector2 at = kHit ? ui.bottomButton : ui.nothing;
    if (static_cast<bool>(events.Raycast(at)) != kHit) state.SkipWithError("the setup does not hit as meant");
    for (auto _ : state) benchmark::DoNotOptimize(events.Raycast(at));
}

// 500 widgets (510 objects): a tap on a button of the bottom canvas, and a tap on nothing.
BENCHMARK(HitTest<false, true>)->Name("HitTest500Widgets/BottomCanvasButton")->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(HitTest<false, false>)->Name("HitTest500Widgets/Nothing")->Repetitions(9)->ReportAggregatesOnly(true);
// The same with a text label under every button (1000 objects).
BENCHMARK(HitTest<true, true>)->Name("HitTest500LabelledWidgets/BottomCanvasButton")->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(HitTest<true, false>)->Name("HitTest500LabelledWidgets/Nothing")->Repetitions(9)->ReportAggregatesOnly(true);

// A whole tap on the 500 widgets: press and release through the queue, each with its hit
// test and handlers.
void TapProcessed(benchmark::State& state) {
    BusyInterface ui(false);
    EventSystem& events = ui.engine.Service<EventSystem>();
    for (auto _ : state) {
        events.QueuePointerDown(0, ui.bottomButton);
        events.QueuePointerUp(0, ui.bottomButton);
        events.ProcessQueued();
    }
}
BENCHMARK(TapProcessed)->Name("Tap500Widgets/PressAndRelease")->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
