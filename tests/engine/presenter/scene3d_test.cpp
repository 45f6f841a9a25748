// Meshes through a camera (the garage's cars among them) and particle effects, drawn offscreen.
#include <cmath>

#include <gtest/gtest.h>

#include "0_Game/Scripts/Gameplay/Car/Garage/Car3D.h"
#include "Scenes/CarModels.h"
#include "engine/core/template_registry.h"
#include "engine/particles/particle_system.h"
#include "engine/particles/ui_particle.h"
#include "engine/presenter/camera_view.h"
#include "engine/presenter/mesh_painter.h"
#include "engine/presenter/particle_painter.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "tests/engine/presenter/presenter_test_support.h"

using namespace engine;
using namespace engine::presenter_test;
using namespace engine::ui_test;

namespace {

// A camera 5 units in front of a unit box, looking at it, as in the garage.
struct Garage {
    // The members below are built in the order they are declared, before this body runs. The
    // offscreen must stay first, since the camera and the model are created in its engine; Place
    // can then use them all.
    explicit Garage(bool window = false) : s(false, window) { Place(); }
    Offscreen s;
    Camera* camera = s.e.CreateGameObject("Camera")->AddComponent<Camera>();
    GameObject* model = s.e.CreateGameObject("Model");
    MeshRenderer* renderer = model->AddComponent<MeshRenderer>();
    MaterialPtr paint = std::make_shared<Material>("Paint", Color{0.9f, 0.1f, 0.1f, 1.f});

    void Place() {
        camera->transform().SetPosition({0.f, 0.f, -5.f});
        camera->backgroundColor = Color{0.1f, 0.1f, 0.1f, 1.f};
        // The target does two jobs in these tests: LookAtTarget aims at it, and the camera draws
        // nothing while it is inactive or destroyed.
        camera->SetTarget(model);
        renderer->SetMesh(std::make_shared<Mesh>(Mesh::Box({2.f, 2.f, 2.f})));
        renderer->SetSharedMaterial(paint);
    }

    // What a face with this world normal should look like: each channel times the shade, rounded.
    // A channel of 0.8 under a shade of 0.5 gives 102. The colour's own alpha is ignored and the
    // result is opaque. Nothing is clamped, so colour times shade has to stay within 0 and 1.
    Rgba8 Expected(Color c, Vector3 worldNormal) {
        const float shade = MeshPainter::Shade(CameraView::Of(*camera, 1080, 1920), worldNormal);
        return {static_cast<std::uint8_t>(std::lround(c.r * shade * 255.f)),
                static_cast<std::uint8_t>(std::lround(c.g * shade * 255.f)),
                static_cast<std::uint8_t>(std::lround(c.b * shade * 255.f)), 255};
    }
};

}  // namespace

TEST(PresenterScene3d, CameraShowsTheFrontFaceInTheMaterialColour) {
    Garage g;
    ASSERT_TRUE(g.camera->LookAtTarget());
    FrameImage f = g.s.Frame();
    EXPECT_TRUE(PixelIs(f, 540, 960, g.Expected(g.paint->color, Vector3::Back()), 3)) << "the face towards the camera";
    // The background is not shaded: 0.1 * 255 = 25.5, which rounds to 26.
    EXPECT_TRUE(PixelIs(f, 20, 20, Rgba8{26, 26, 26, 255})) << "the camera's background";

    // The material is shared: a new colour repaints the model.
    g.paint->color = Color{0.1f, 0.2f, 0.9f, 1.f};
    EXPECT_TRUE(PixelIs(g.s.Frame(), 540, 960, g.Expected(g.paint->color, Vector3::Back()), 3));

    // Turned half round, the face now in front is another one but still lit the same way.
    g.model->transform().SetEulerAngles({0.f, 180.f, 0.f});
    EXPECT_TRUE(PixelIs(g.s.Frame(), 540, 960, g.Expected(g.paint->color, Vector3::Back()), 3));
}

TEST(PresenterScene3d, OnlyFacesTowardsTheCameraAreKept) {
    Garage g;
    ASSERT_TRUE(g.camera->LookAtTarget());
    const CameraView view = CameraView::Of(*g.camera, 1080, 1920);
    // Straight on, one face of the box (two triangles) faces the camera.
    EXPECT_EQ(MeshPainter::Triangles(g.s.e, view).size(), 6u);
    // From a corner three faces show.
    g.camera->transform().SetPosition({4.f, 4.f, -4.f});
    ASSERT_TRUE(g.camera->LookAtTarget());
    EXPECT_EQ(MeshPainter::Triangles(g.s.e, CameraView::Of(*g.camera, 1080, 1920)).size(), 18u);
    // Behind the camera nothing is drawn.
    g.camera->transform().SetPosition({0.f, 0.f, 5.f});
    // Unrotated, the camera looks along +z, so from z = 5 the box at the origin lies behind it.
    // LookAtTarget is left out here because it would turn the camera back to the box.
    g.camera->transform().SetRotation(Quaternion::Identity());
    EXPECT_TRUE(MeshPainter::Triangles(g.s.e, CameraView::Of(*g.camera, 1080, 1920)).empty());
}

TEST(PresenterScene3d, HiddenModelsAndCamerasDrawNothing) {
    struct Case {
        const char* name;
        std::function<void(Garage&)> hide;
        // Tells a camera that still clears to its own background from one that draws nothing at
        // all, which leaves the backdrop.
        bool backgroundShows;
    };
    const Case cases[] = {
        {"renderer disabled", [](Garage& g) { g.renderer->SetEnabled(false); }, true},
        {"model inactive, the camera without a target",
         [](Garage& g) {
             // The target has to be cleared as well: with an inactive target the camera would stop
             // drawing, and this case would no longer test the model alone.
             g.camera->SetTarget(nullptr);
             g.model->SetActive(false);
         },
         true},
        {"no mesh", [](Garage& g) { g.renderer->SetMesh(nullptr); }, true},
        {"camera disabled", [](Garage& g) { g.camera->SetEnabled(false); }, false},
        // The garage switched off: its camera draws nothing, not even its background.
        {"the camera's target inactive", [](Garage& g) { g.model->SetActive(false); }, false},
        {"the camera's target destroyed", [](Garage& g) { g.s.e.Destroy(g.model); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scene for each case, so that nothing hidden by one carries over into the next.
        Garage g;
        // Aimed before anything is hidden, since some cases clear or destroy the target.
        ASSERT_TRUE(g.camera->LookAtTarget());
        c.hide(g);
        const FrameImage f = g.s.Frame();
        EXPECT_TRUE(PixelIs(f, 540, 960, c.backgroundShows ? Rgba8{26, 26, 26, 255} : kBackdrop));
    }
}

// In both ways of drawing: straight into the frame surface, and through the window's renderer.
TEST(PresenterScene3d, OpaqueFacesAreBatchedApartFromSeeThroughOnes) {
    for (bool window : {false, true}) {
        SCOPED_TRACE(window ? "window" : "frame surface");
        Garage g(window);
        ASSERT_TRUE(g.camera->LookAtTarget());
        const CameraView view = CameraView::Of(*g.camera, 1080, 1920);
        auto batches = MeshPainter::Batches(g.s.e, view);
        ASSERT_EQ(batches.size(), 1u);
        EXPECT_TRUE(batches[0].opaque);
        EXPECT_EQ(batches[0].vertices.size(), 6u);

        // A see-through box in front of the opaque one: drawn after it, blended over it.
        GameObject* glass = g.s.e.CreateGameObject("Glass");
        // Between the camera at z = -5 and the box at the origin, so the glass covers the centre
        // pixel but leaves box showing round it.
        glass->transform().SetPosition({0.f, 0.f, -2.5f});
        auto* renderer = glass->AddComponent<MeshRenderer>();
        renderer->SetMesh(std::make_shared<Mesh>(Mesh::Box({0.5f, 0.5f, 0.5f})));
        const Color tint{0.f, 0.f, 1.f, 0.5f};
        renderer->SetSharedMaterial(std::make_shared<Material>("Glass", tint));
        batches = MeshPainter::Batches(g.s.e, view);
        ASSERT_EQ(batches.size(), 2u);
        EXPECT_TRUE(batches[0].opaque);
        EXPECT_FALSE(batches[1].opaque);
        EXPECT_EQ(MeshPainter::Triangles(g.s.e, view).size(), 12u);
        const Rgba8 behind = g.Expected(g.paint->color, Vector3::Back());
        // Asked for with alpha 1, as Expected takes no account of alpha; the blending is worked
        // out separately by mixed.
        const Rgba8 front = g.Expected(Color{0.f, 0.f, 1.f, 1.f}, Vector3::Back());
        // At alpha 0.5 both colours count equally, so the blend is their mean, rounded up at a
        // half. The sum is made in int and cannot wrap: 200 and 101 give 302 / 2 = 151.
        const auto mixed = [](std::uint8_t a, std::uint8_t b) { return static_cast<std::uint8_t>((a + b + 1) / 2); };
        const FrameImage f = g.s.Frame();
        const Rgba8 both{mixed(behind.r, front.r), mixed(behind.g, front.g), mixed(behind.b, front.b), 255};
        EXPECT_TRUE(PixelIs(f, 540, 960, both, 4)) << "the glass over the box";
        EXPECT_TRUE(PixelIs(f, 540, 1300, behind, 3)) << "the opaque face beside the glass";
        EXPECT_TRUE(PixelIs(f, 20, 20, Rgba8{26, 26, 26, 255})) << "the camera's background";
    }
}

TEST(PresenterScene3d, AGarageCarShowsInItsPaint) {
    Garage g;
    g.model->SetActive(false);
    GameScenes::RegisterCarModelTemplates(g.s.e);
    GameObject* turntable = g.s.e.CreateGameObject("Turntable");
    // The turntable is raised by 0.6 and the car lowered by as much within it, so the car stands
    // at height 0 while the camera aims at a point above its base.
    turntable->transform().SetPosition({0.f, 0.6f, 0.f});
    auto model = g.s.e.Service<TemplateRegistry>().Find(GameScenes::CarModelTemplateName(CarType::Camaro));
    ASSERT_NE(model, nullptr);
    GameObject* car = g.s.e.Instantiate(*model, turntable);
    car->transform().SetLocalPosition({0.f, -0.6f, 0.f});
    g.camera->transform().SetPosition({0.f, 3.f, 13.f});
    g.camera->SetFieldOfView(40.f);
    // The camera must leave the box, which was switched off above, or it would draw nothing. With
    // the turntable as target, switching that off at the end stops the camera too.
    g.camera->SetTarget(turntable);
    ASSERT_TRUE(g.camera->LookAtTarget());
    Car3D& car3D = *car->GetComponent<Car3D>();
    car3D.OnInit();
    car3D.SetColor(Color{0.1f, 0.8f, 0.2f, 1.f}, 0.f);
    // Compares channels with each other, not with fixed levels, so lit and shaded paint both
    // count. The paint's green is eight times its red and four times its blue; the grey
    // background, 26 in each channel, fails.
    const auto green = [](Rgba8 p) { return p.g > 2 * p.r && p.g > 2 * p.b; };
    FrameImage f = g.s.Frame();
    f = g.s.Frame();
    EXPECT_GT(CountPixels(f, 0, 600, 1080, 1400, green), 50000) << "the painted body fills much of the middle";
    turntable->SetActive(false);
    EXPECT_EQ(CountPixels(g.s.Frame(), 0, 600, 1080, 1400, green), 0) << "the garage switched off";
}

TEST(PresenterScene3d, InterfaceParticlesShowAsSparksWhileAlive) {
    Offscreen s;
    GameObject* canvas = MakeCanvas(s.e, "Canvas");
    GameObject* fx = MakeRect(s.e, canvas, "Sparks", {0.f, 300.f}, {100.f, 100.f});
    ParticleSystem* system = fx->AddComponent<ParticleSystem>();
    system->emission.burstCount = 40;
    // No steady emission, so the burst alone sets the number of sparks and the vertex count below
    // can be exact.
    system->emission.rateOverTime = 0.f;
    // Long enough that no spark dies during the few frames drawn before the effect is stopped.
    system->main.startLifetime = 1.f;
    fx->AddComponent<UIParticle>();
    const Pixel c = ToPixel({0.f, 300.f});
    auto sparks = [&](const FrameImage& f) {
        return CountPixels(f, c.x - 200, c.y - 200, c.x + 200, c.y + 200, [](Rgba8 p) { return p.r > 120 && p.b < 110; });
    };
    EXPECT_EQ(sparks(s.Frame()), 0);
    system->Play();
    EXPECT_GT(sparks(s.Frame()), 200);
    // The same particles take the same paths: a frame later each spark moved only a little.
    ParticlePainter painter;
    const Canvas* root = canvas->GetComponent<Canvas>();
    // Collect gathers the particles as they are now, so it is called again after the step, before
    // the second ForCanvas.
    painter.Collect(s.e);
    const auto before = painter.ForCanvas(root, 1920);
    s.e.Step(1.f / 60.f);
    painter.Collect(s.e);
    const auto after = painter.ForCanvas(root, 1920);
    ASSERT_EQ(before.size(), after.size());
    // Forty sparks of two triangles each make 240 vertices.
    ASSERT_EQ(before.size(), 40u * 6u);
    // Compares the first vertex of each spark. Pairing by index works because the sparks keep
    // their order from one frame to the next.
    for (std::size_t i = 0; i < before.size(); i += 6)
        EXPECT_LT(std::hypot(after[i].position.x - before[i].position.x, after[i].position.y - before[i].position.y), 6.f);
    canvas->GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_EQ(sparks(s.Frame()), 0) << "hidden with their canvas";
    // Shown again before the stop, so that the last count of zero comes from the cleared particles
    // and not from the hidden canvas.
    canvas->GetComponent<Canvas>()->SetEnabled(true);
    system->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(sparks(s.Frame()), 0);
}

TEST(PresenterScene3d, WorldParticlesShowThroughTheCamera) {
    Garage g;
    ASSERT_TRUE(g.camera->LookAtTarget());
    // The box's red paint could pass the spark test below. Its renderer is disabled, not the
    // model, because the model is the camera's target and must stay active.
    g.renderer->SetEnabled(false);
    GameObject* exhaust = g.s.e.CreateGameObject("Exhaust");
    ParticleSystem* system = exhaust->AddComponent<ParticleSystem>();
    system->emission.burstCount = 60;
    system->Play();
    const FrameImage f = g.s.Frame();
    // A square of 400 pixels round the frame's centre, where the camera's aim puts the origin.
    EXPECT_GT(CountPixels(f, 340, 760, 740, 1160, [](Rgba8 p) { return p.r > 120 && p.b < 110; }), 100);
}

TEST(ParticlePainter, SparksStayNearTheirEffectAndFade) {
    for (unsigned seed : {0u, 1u, 77u, 0xFFFFFFFFu}) {
        const auto young = ParticlePainter::SparkOf(0.f, 1.f, seed);
        const auto old = ParticlePainter::SparkOf(1.f, 1.f, seed);
        EXPECT_FLOAT_EQ(young.alpha, 1.f);
        EXPECT_FLOAT_EQ(old.alpha, 0.f);
        // The offset grows with age but stays under 1.5 for every seed tried, the smallest and
        // largest 32-bit values among them.
        EXPECT_LT(std::hypot(old.offset.x, old.offset.y), 1.5f);
        EXPECT_GT(std::hypot(old.offset.x, old.offset.y), std::hypot(young.offset.x, young.offset.y));
    }
    // An age that is not a number and a lifetime of zero must still give a spark that cannot be
    // seen, not a NaN alpha.
    const auto dead = ParticlePainter::SparkOf(std::nanf(""), 0.f, 3u);
    EXPECT_FLOAT_EQ(dead.alpha, 0.f);
}
