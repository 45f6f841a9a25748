// The garage's 3D cars: one model per catalogue car, and the repaint with its effect.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <tuple>

#include "0_Game/Scripts/Gameplay/Car/Garage/Car3D.h"
#include "Scenes/CarModels.h"
#include "engine/assets/asset_database.h"
#include "engine/core/engine.h"
#include "engine/core/template_registry.h"
#include "engine/render/mesh_renderer.h"
#include "engine/tweens/ease.h"
#include "engine/tweens/tweens.h"

namespace {

using engine::Color;
using engine::Vector3;

// Each test gets an engine of its own, with the model templates registered before any car is made.
struct Car3DTest : ::testing::Test {
    engine::Engine e;

    Car3DTest() { GameScenes::RegisterCarModelTemplates(e); }

    // Instantiates the model registered for the type and calls OnInit by hand before handing the
    // car out. The engine owns the object, so the reference is good only until the car is
    // destroyed.
    Car3D& Make(CarType type) {
        // A missing template or component stops the test with a message, not a crash.
        const std::string name(CarTypeName(type));
        auto tmpl = e.Service<engine::TemplateRegistry>().Find(GameScenes::CarModelTemplateName(type));
        if (!tmpl) throw std::runtime_error("no model template for " + name);
        engine::GameObject* root = e.Instantiate(*tmpl);
        Car3D* car = root ? root->GetComponent<Car3D>() : nullptr;
        if (!car) throw std::runtime_error("the model template of " + name + " made no Car3D");
        car->OnInit();
        return *car;
    }
    // The first part can speak for the whole car because all painted parts share one material,
    // which the first test below checks. An empty list has no front element, hence the throw.
    static engine::MaterialPtr Paint(Car3D& car) {
        if (car.car3DElements.empty()) throw std::runtime_error("the car has no parts to paint (is its model there?)");
        return car.car3DElements.front()->Renderer()->sharedMaterial();
    }
    static Vector3 Fx(Car3D& car) { return car.tfFx->transform().LocalPosition(); }
    static Vector3 Marker(const engine::Ref<engine::GameObject>& m) { return m->transform().LocalPosition(); }
    // Runs frames of 0.01 seconds; 0.25 gives 25 of them. The added half rounds to the nearest
    // count, so a product just under a whole number does not lose a frame.
    void Step(float seconds) { e.RunFrames(static_cast<int>(seconds * 100.f + 0.5f), 0.01f); }
};

void ExpectColor(Color actual, Color expected, const char* what) {
    EXPECT_NEAR(actual.r, expected.r, 2e-3f) << what;
    EXPECT_NEAR(actual.g, expected.g, 2e-3f) << what;
    EXPECT_NEAR(actual.b, expected.b, 2e-3f) << what;
    EXPECT_NEAR(actual.a, expected.a, 2e-3f) << what;
}

}  // namespace

TEST_F(Car3DTest, EveryCarHasItsOwnModelWithPartsMarkersAndEffect) {
    std::set<std::tuple<float, float, float>> paints;
    std::set<engine::Material*> materials;
    // None comes after the real cars in the enum, so its value serves as the number of cars.
    for (int i = 0; i < static_cast<int>(CarType::None); ++i) {
        const auto type = static_cast<CarType>(i);
        SCOPED_TRACE(CarTypeName(type));
        Car3D& car = Make(type);
        ASSERT_FALSE(car.car3DElements.empty());
        ASSERT_TRUE(car.startPosTranformColor.Get() && car.endPosTranformColor.Get() && car.tfFx.Get());
        EXPECT_LT(Marker(car.startPosTranformColor).y, Marker(car.endPosTranformColor).y) << "from the ground up";
        int triangles = 0;
        std::vector<engine::MeshRenderer*> renderers;
        car.gameObject().GetComponentsInChildren(renderers);
        for (auto* renderer : renderers) {
            triangles += renderer->mesh()->triangleCount();
            materials.insert(renderer->sharedMaterial().get());
        }
        // The budget is for the whole model, summed over every renderer below the root.
        EXPECT_GT(triangles, 500);
        EXPECT_LE(triangles, 3000);
        const Color paint = Paint(car)->color;
        paints.emplace(paint.r, paint.g, paint.b);
        for (const auto& element : car.car3DElements) EXPECT_EQ(element->Renderer()->sharedMaterial(), Paint(car));
    }
    // The set drops equal colours, so it reaches 14 only if no two cars have the same paint.
    EXPECT_EQ(paints.size(), 14u) << "every car has a colour of its own";
    // The models of earlier rounds are still alive, so equal addresses mean a shared material and
    // not reused memory. The total of 70 allows for five materials per car.
    EXPECT_GE(materials.size(), 14u * 5u) << "no material is shared between two cars";
}

TEST_F(Car3DTest, RepaintRunsOverItsDurationFromTheColourReachedWhileTheEffectCrossesTheCar) {
    Car3D& car = Make(CarType::Camaro);
    Car3D& other = Make(CarType::Lykan);
    const Color otherPaint = Paint(other)->color;
    const Color from = Paint(car)->color;
    const Color red{1.f, 0.f, 0.f, 1.f}, blue{0.f, 0.f, 1.f, 1.f};
    const Vector3 start = Marker(car.startPosTranformColor), end = Marker(car.endPosTranformColor);

    car.SetColor(red, 1.f);
    EXPECT_EQ(Fx(car), start) << "the effect starts at the start marker at once";
    Step(0.5f);
    // The expected values go through the same default ease as the tween, so the test does not
    // assume that half the time means half the way.
    const float half = engine::EaseValue(engine::kDefaultEase, 0.5f);
    ExpectColor(Paint(car)->color, Color::LerpUnclamped(from, red, half), "half-way");
    EXPECT_NEAR(Fx(car).y, start.y + (end.y - start.y) * half, 1e-3f);

    // A second swatch half-way: the effect starts again and the colour goes on from where it was.
    const Color reached = Paint(car)->color;
    car.SetColor(blue, 1.f);
    EXPECT_EQ(Fx(car), start);
    Step(0.25f);
    // The blend starts from the colour reached and not from the original paint or from red, and
    // only the quarter second since the second SetColor counts.
    ExpectColor(Paint(car)->color, Color::LerpUnclamped(reached, blue, engine::EaseValue(engine::kDefaultEase, 0.25f)),
                "a quarter into the second repaint");
    // Together with the quarter second before, this makes 1.05 seconds, just past the end of the
    // second repaint.
    Step(0.8f);
    ExpectColor(Paint(car)->color, blue, "done");
    EXPECT_EQ(Fx(car), end);
    for (const auto& element : car.car3DElements) ExpectColor(element->Renderer()->sharedMaterial()->color, blue, "part");
    ExpectColor(Paint(other)->color, otherPaint, "another car keeps its paint");
}

TEST_F(Car3DTest, TweensOfADestroyedModelAreDropped) {
    Car3D& car = Make(CarType::Tesla);
    // This Ref does not keep the material alive, so it turns null once the model has released it.
    // Holding the pointer that Paint returns could keep the material and spoil the check.
    engine::Ref<engine::Material> paint(Paint(car).get());
    car.SetColor(Color{0.f, 1.f, 0.f, 1.f}, 1.f);
    // The effect's move and one colour tween: the painted parts share one material, and each
    // element's repaint kills the tween the one before it started on it.
    EXPECT_GT(car.car3DElements.size(), 1u);
    EXPECT_EQ(engine::Tweens::Manager().ActiveCount(), 2);
    e.Destroy(&car.gameObject());
    // The removal is judged after ten more frames, in which a leftover tween would have been run
    // on the destroyed model.
    Step(0.1f);
    EXPECT_EQ(paint.Get(), nullptr) << "the model's materials went with it";
    EXPECT_EQ(engine::Tweens::Manager().ActiveCount(), 0);
}

TEST_F(Car3DTest, AModelThatCannotBeReadStillGivesACarWithItsRootComponent) {
    // The root has to change before the car is made, since the model is read from there. Make
    // still succeeds because the Car3D sits on the template's root and not in the model's data.
    e.Service<engine::AssetDatabase>().SetRoot(std::filesystem::path("/nonexistent"));
    Car3D& car = Make(CarType::Bolide);
    EXPECT_TRUE(car.car3DElements.empty());
    car.SetColor(Color{0.f, 1.f, 0.f, 1.f}, 1.f);  // nothing to paint, nothing to move
    Step(0.1f);
}
