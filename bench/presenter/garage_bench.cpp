// The garage's 3D drawing in software at 1080x1920: a camera on one car model that turns
// on its turntable every frame.
#include <benchmark/benchmark.h>

#include "Scenes/CarModels.h"
#include "engine/core/engine.h"
#include "engine/core/template_registry.h"
#include "engine/presenter/desktop_presenter.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"

using namespace engine;

namespace {

// Arg: the car type, so the heaviest model and the tallest one are both measured.
void BM_DrawGarageCarSoftware(benchmark::State& state) {
    // Declared before the presenter, so it is destroyed after it.
    Engine e;
    PresenterOptions o;
    o.offscreen = true;
    o.audio = false;
    o.drawEachFrame = false;
    auto made = DesktopPresenter::Create(e, o);
    if (!made) {
        state.SkipWithError("no presenter");
        return;
    }
    auto presenter = std::move(made).Value();
    // The templates must be registered before Find can return one by name.
    GameScenes::RegisterCarModelTemplates(e);
    GameObject* turntable = e.CreateGameObject("Turntable");
    turntable->transform().SetPosition({0.f, 0.6f, 0.f});
    const auto type = static_cast<CarType>(state.range(0));
    auto model = e.Service<TemplateRegistry>().Find(GameScenes::CarModelTemplateName(type));
    GameObject* car = model ? e.Instantiate(*model, turntable) : nullptr;
    if (!car) {
        state.SkipWithError("no car model");
        return;
    }
    // Cancels the turntable's height: 0.6 - 0.6 puts the car's origin at world height 0, while the
    // camera aims at the turntable's own position, 0.6 higher.
    car->transform().SetLocalPosition({0.f, -0.6f, 0.f});
    Camera* camera = e.CreateGameObject("GarageCamera")->AddComponent<Camera>();
    camera->transform().SetPosition({0.f, 3.f, 13.f});
    camera->SetFieldOfView(40.f);
    camera->SetTarget(turntable);
    // Aiming once, after position and target are set, is enough: the turntable only rotates about
    // its own position, so the target never moves.
    camera->LookAtTarget();
    std::vector<MeshRenderer*> renderers;
    car->GetComponentsInChildren(renderers);
    int triangles = 0;
    // Counts the whole model, whether or not a triangle is visible from the camera. A renderer
    // without a mesh adds nothing.
    for (MeshRenderer* r : renderers) triangles += r->mesh() ? r->mesh()->triangleCount() : 0;
    e.Step(1.f / 60.f);
    float yaw = 0.f;
    // Untimed frames first, so that work done only on the first draws stays out of the result.
    for (int i = 0; i < 3; ++i) presenter->RenderFrame();
    for (auto _ : state) {
        // One degree per pass, so the first timed frame shows the car at 1 degree and 360 passes
        // make a full turn. Longer runs therefore average over its sides.
        yaw += 1.f;
        turntable->transform().SetEulerAngles({0.f, yaw, 0.f});
        presenter->RenderFrame();
    }
    state.counters["triangles"] = triangles;
    state.SetLabel(CarTypeName(type));
}
BENCHMARK(BM_DrawGarageCarSoftware)
    ->Arg(static_cast<int>(CarType::Bolide))
    ->Arg(static_cast<int>(CarType::Tesla))
    ->Unit(benchmark::kMillisecond);

}  // namespace
