// Drawing speed and memory of the desktop front end at the reference resolution: the game's
// language selection screen, the bike ride screen, and a heavier screen of the same kind (a
// panel under eight language rows with flags and names); and a picture scaled smoothly to a new
// size, as it is prepared once for drawing.
//
//   presenter_bench                      run the benchmarks
//   presenter_bench --screenshot F.png   write the heavier screen and exit
//   presenter_bench --screenshots DIR    write every screen of the game (BM_Screen/...) as
//                                        DIR/NAME.png and exit
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>

#include <benchmark/benchmark.h>

#include "0_Game/Scripts/Gameplay/BikeSimulatorGameplayController.h"
#include "2_Toolkit/Database/DataManager.h"
#include "0_Game/Scripts/Gameplay/Car/Parts/CarClocks.h"
#include "0_Game/Scripts/Views/CarSimMode/CarSimGameplayScreen/CarSimGameplayScreen.h"
#include "2_Toolkit/UI/UIManager.h"
#include "Scenes/GameBoot.h"
#include "Scenes/GameScenes.h"
#include "every_screen_bench.h"
#include "engine/assets/asset_database.h"
#include "engine/assets/assets_root.h"
#include "engine/core/engine.h"
#include "engine/presenter/desktop_presenter.h"
#include "engine/presenter/texture_cache.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

using namespace engine;

namespace {

GameObject* Rect(Engine& e, GameObject* parent, const char* name, Vector2 at, Vector2 size) {
    GameObject* o = CreateUiObject(e, name, parent);
    auto* r = o->GetComponent<RectTransform>();
    r->SetAnchoredPosition(at);
    r->SetSizeDelta(size);
    return o;
}

Image* Picture(Engine& e, AssetDatabase& assets, GameObject* parent, const char* name, const char* sprite, Vector2 at,
               Vector2 size) {
    Image* image = Rect(e, parent, name, at, size)->AddComponent<Image>();
    if (auto s = assets.FindSprite(sprite)) image->SetSprite(s.Value());
    return image;
}

Text* Label(Engine& e, GameObject* parent, const char* text, Vector2 at, Vector2 size, int fontSize, Color color,
            TextAnchor anchor = TextAnchor::MiddleCenter, FontStyle style = FontStyle::Normal) {
    Text* label = Rect(e, parent, "Label", at, size)->AddComponent<Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetColor(color);
    label->SetAlignment(anchor);
    label->SetFontStyle(style);
    return label;
}

void BuildLanguageLikeScreen(Engine& e) {
    AssetDatabase assets(DefaultAssetsRoot());
    GameObject* canvas = e.CreateGameObject("LanguageCanvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<GraphicRaycaster>();
    Image* background = Picture(e, assets, canvas, "Background", "background", {}, {});
    background->rectTransform()->StretchToParent();
    const Color white = Color::White(), ink{30 / 255.f, 42 / 255.f, 58 / 255.f, 1.f};
    Label(e, canvas, "Choose your language", {0.f, 760.f}, {1000.f, 120.f}, 64, white, TextAnchor::MiddleCenter,
          FontStyle::Bold);
    GameObject* panel = &Picture(e, assets, canvas, "Panel", "panel", {0.f, 20.f}, {920.f, 1240.f})->gameObject();
    const char* names[] = {"English", "Tiếng Việt", "Español", "Português", "Français", "Deutsch", "Русский",
                           "Bahasa Indonesia"};
    const char* flags[] = {"flag_en", "flag_vi", "flag_es", "flag_pt", "flag_fr", "flag_de", "flag_ru", "flag_id"};
    for (int i = 0; i < 8; ++i) {
        const float y = 500.f - static_cast<float>(i) * 140.f;
        Image* row = Picture(e, assets, panel, "Language", i == 0 ? "language_item_selected" : "language_item_unselected",
                             {0.f, y}, {800.f, 120.f});
        GameObject* item = &row->gameObject();
        Picture(e, assets, item, "Flag", flags[i], {-300.f, 0.f}, {120.f, 80.f});
        Label(e, item, names[i], {40.f, 0.f}, {520.f, 100.f}, 46, i == 0 ? white : ink, TextAnchor::MiddleLeft);
    }
    GameObject* next = &Picture(e, assets, canvas, "Next", "button_primary", {0.f, -780.f}, {600.f, 160.f})->gameObject();
    Label(e, next, "Next", {}, {600.f, 140.f}, 60, white, TextAnchor::MiddleCenter, FontStyle::Bold);
}

std::unique_ptr<DesktopPresenter> Open(Engine& e, bool offscreen) {
    PresenterOptions o;
    o.offscreen = offscreen;
    o.audio = false;
    o.drawEachFrame = false;
    auto p = DesktopPresenter::Create(e, o);
    return p ? std::move(p).Value() : nullptr;
}

// Peak resident memory of the process so far, in MiB (0 when unknown).
double PeakMiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
    return 0.0;
}

// One of the game's own scenes, loaded straight after the game's preparation and set up by
// `ready`, drawn frame after frame.
void DrawGameScene(benchmark::State& state, const char* scene, const std::function<void(Engine&)>& ready = {}) {
    Engine e;
    auto presenter = Open(e, /*offscreen=*/true);
    if (!presenter) {
        state.SkipWithError("no presenter");
        return;
    }
    if (!GameBoot::Prepare(e)) state.SkipWithError("the game could not start");
    e.scenes().LoadSceneImmediate(scene);
    e.RunFrames(3, 1.f / 60.f);
    if (ready) ready(e);
    for (int i = 0; i < 3; ++i) presenter->RenderFrame();
    for (auto _ : state) presenter->RenderFrame();
    state.counters["peak_MiB"] = PeakMiB();
}

void BM_DrawGameLanguageScreenSoftware(benchmark::State& state) { DrawGameScene(state, GameScenes::kLanguageSelect); }
BENCHMARK(BM_DrawGameLanguageScreenSoftware)->Unit(benchmark::kMillisecond);

// The bike ride screen with the worked example's bike, its tutorial hand showing.
void BM_DrawRideScreenSoftware(benchmark::State& state) {
    DrawGameScene(state, GameScenes::kGameplay, [](Engine& e) {
        DataManager::Instance().Init();
        BikeSimulatorGameplayController::Instance().PlayBike(1);
        e.RunFrames(3, 1.f / 60.f);
    });
}
BENCHMARK(BM_DrawRideScreenSoftware)->Unit(benchmark::kMillisecond);

void BM_DrawLanguageScreenSoftware(benchmark::State& state) {
    Engine e;
    auto presenter = Open(e, /*offscreen=*/true);
    if (!presenter) {
        state.SkipWithError("no presenter");
        return;
    }
    BuildLanguageLikeScreen(e);
    e.Step(1.f / 60.f);
    // Pictures, labels and prepared copies are made in the first frames, before timing.
    for (int i = 0; i < 3; ++i) presenter->RenderFrame();
    for (auto _ : state) presenter->RenderFrame();
    state.counters["peak_MiB"] = PeakMiB();
}
BENCHMARK(BM_DrawLanguageScreenSoftware)->Unit(benchmark::kMillisecond);

// The car dashboard in software with the wheel and both needles turning every frame, as a
// drive with the pedal held and the wheel dragged draws it.
void BM_DrawCarDashboardSoftware(benchmark::State& state) {
    Engine e;
    auto presenter = Open(e, /*offscreen=*/true);
    if (!presenter) {
        state.SkipWithError("no presenter");
        return;
    }
    if (!GameBoot::Prepare(e)) state.SkipWithError("the game could not start");
    e.scenes().LoadSceneImmediate(GameScenes::kGameplay);
    e.RunFrames(2, 1.f / 60.f);
    if (!CarSimGameplayScreen::StartDrive(CarType::Camaro)) state.SkipWithError("no drive");
    e.RunFrames(2, 1.f / 60.f);
    auto* screen = UIManager::Instance().GetScreen<CarSimGameplayScreen>();
    CarController* car = screen ? screen->_carController.Get() : nullptr;
    GameObject* wheel = car ? car->Steering() : nullptr;
    auto* clocks = screen ? screen->GetComponent<CarClocks>() : nullptr;
    if (!wheel || !clocks) {
        state.SkipWithError("no wheel or gauges");
        return;
    }
    auto* wheelRect = wheel->GetComponent<RectTransform>();
    float t = 0.f;
    const bool still = state.range(0) == 0;
    const auto turn = [&] {
        if (!still) t += 1.f / 60.f;
        wheelRect->SetRotationZ(90.f * std::sin(t * 2.f));
        car->CurrentSpeed = 110.f + 100.f * std::sin(t);
        clocks->UpdateClocks();
    };
    for (int i = 0; i < 3; ++i) {
        turn();
        presenter->RenderFrame();
    }
    for (auto _ : state) {
        turn();
        presenter->RenderFrame();
    }
    state.counters["peak_MiB"] = PeakMiB();
}
// Argument 1: the wheel and needles turn every frame; 0: they hold still.
BENCHMARK(BM_DrawCarDashboardSoftware)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// A picture prepared at a new size, as when a zooming bike or an opening popup settles: a
// half-size background brought up to the whole screen, and a bike picture doubled. The picture
// has clear, soft-edged and opaque parts, as the game's pictures do.
void BM_ScaleSmooth(benchmark::State& state) {
    const int fromW = static_cast<int>(state.range(0)), fromH = static_cast<int>(state.range(1));
    const int toW = static_cast<int>(state.range(2)), toH = static_cast<int>(state.range(3));
    sdl::SurfacePtr picture(SDL_CreateRGBSurfaceWithFormat(0, fromW, fromH, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!picture) {
        state.SkipWithError("no picture");
        return;
    }
    for (int y = 0; y < fromH; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(picture->pixels) + y * picture->pitch);
        for (int x = 0; x < fromW; ++x) {
            const double r = std::hypot((x - fromW / 2.0) / fromW, (y - fromH / 2.0) / fromH);
            const Uint32 a = static_cast<Uint32>(std::clamp((0.5 - r) * 2000.0, 0.0, 255.0));
            row[x] = a << 24 | static_cast<Uint32>((x * 2654435761u + y * 40503u) >> 8 & 0xFFFFFFu);
        }
    }
    const SDL_Rect whole{0, 0, fromW, fromH};
    for (auto _ : state) benchmark::DoNotOptimize(ScaleSmooth(*picture, whole, toW, toH));
    state.counters["s_per_pixel"] = benchmark::Counter(static_cast<double>(toW) * toH,
                                                        benchmark::Counter::kIsIterationInvariantRate |
                                                            benchmark::Counter::kInvert);
}
BENCHMARK(BM_ScaleSmooth)->Args({540, 960, 1080, 1920})->Args({400, 250, 810, 506})->Unit(benchmark::kMillisecond);

// A whole frame of the game's language screen in a window (SDL's offscreen video driver when
// there is no display): events, engine step, drawing, showing. Reports the process's peak
// memory.
void BM_WindowFrame(benchmark::State& state) {
    Engine e;
    auto presenter = Open(e, /*offscreen=*/false);
    if (!presenter) {
        state.SkipWithError("no presenter");
        return;
    }
    if (!GameBoot::Prepare(e)) state.SkipWithError("the game could not start");
    e.scenes().LoadSceneImmediate(GameScenes::kLanguageSelect);
    for (auto _ : state) {
        presenter->PumpEvents();
        e.Step(1.f / 60.f);
        presenter->RenderFrame();
        presenter->Present();
    }
    state.counters["peak_MiB"] = PeakMiB();
    state.counters["window"] = presenter->IsOffscreen() ? 0 : 1;
}
BENCHMARK(BM_WindowFrame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // No display needed unless one is asked for.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (argc == 3 && std::strcmp(argv[1], "--screenshot") == 0) {
        Engine e;
        auto presenter = Open(e, true);
        if (!presenter) return 1;
        BuildLanguageLikeScreen(e);
        e.Step(1.f / 60.f);
        auto saved = presenter->SaveScreenshot(argv[2]);
        return saved ? 0 : 1;
    }
    if (argc == 3 && std::strcmp(argv[1], "--screenshots") == 0) return WriteEveryScreen(argv[2]);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
