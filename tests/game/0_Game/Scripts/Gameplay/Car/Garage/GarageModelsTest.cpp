/*
 * Opens the garage for various cars and checks which 3D model is on, how its paint changes over
 * time and what happens when models are missing. The controller keeps a map from car type to
 * model; showing a car switches one model on and starts a repaint with the first swatch. Time
 * moves only when a test steps the world, so colours can be sampled part-way through a repaint.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Scenes/GarageWorld.h"
#include "engine/render/mesh_renderer.h"

namespace {

// Reads the first part only, so the car must have at least one.
engine::Color PaintOf(const Car3D& car) {
    return car.car3DElements.front().Get()->Renderer()->sharedMaterial()->color;
}

// Sums the differences of the three channels and leaves alpha out: pure red to pure blue gives 2.
float Distance(const engine::Color& a, const engine::Color& b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

}  // namespace

TEST(GarageModels, OnlyTheChosenCarsModelIsActive) {
    GarageWorld w;
    auto& cars = w.Controller()._cars;
    EXPECT_EQ(cars.size(), ConfigManager::Instance().GetConfig<CarConfigCollection>()->ListCars.size());
    for (const auto& [type, car] : cars) EXPECT_FALSE(car.Get()->gameObject().activeSelf()) << CarTypeName(type);
    // Camaro comes twice so that going back to a model shown earlier is covered too.
    for (const CarType chosen : {CarType::Camaro, CarType::Tesla, CarType::Camaro}) {
        w.Open(chosen);
        for (const auto& [type, car] : cars)
            EXPECT_EQ(car.Get()->gameObject().activeInHierarchy(), type == chosen) << CarTypeName(type);
        EXPECT_EQ(w.Controller().CurrentCarType(), chosen);
        w.Garage().Hide();
        // Hiding leaves the model on, under the switched-off turntable; the next opening swaps it.
        EXPECT_TRUE(cars.at(chosen).Get()->gameObject().activeSelf());
        EXPECT_FALSE(cars.at(chosen).Get()->gameObject().activeInHierarchy());
    }
}

TEST(GarageModels, ARepaintRunsOneSecondFromTheColourReachedAndRestartsTheEffect) {
    GarageWorld w;
    const Car3D& car = *w.Controller()._cars.at(CarType::Camaro).Get();
    const engine::Color before = PaintOf(car);
    w.Garage().Show(w.Catalogued(CarType::Camaro));  // paints with the first swatch
    const engine::Color first = w.Swatch(0);
    // If the swatch were close to the original paint, the half-way checks below would prove
    // nothing.
    ASSERT_GT(Distance(before, first), 0.1f);
    // Ten frames of 0.05 make half of the one-second repaint.
    w.Step(0.05f, 10);
    const engine::Color halfway = PaintOf(car);
    EXPECT_GT(Distance(halfway, before), 0.01f);
    EXPECT_GT(Distance(halfway, first), 0.01f);
    const engine::GameObject* fx = car.tfFx.Get();
    ASSERT_NE(fx, nullptr);
    const engine::Vector3 start = car.startPosTranformColor.Get()->transform().LocalPosition();
    const engine::Vector3 end = car.endPosTranformColor.Get()->transform().LocalPosition();
    EXPECT_FALSE(fx->transform().LocalPosition() == start) << "the effect is on its way";

    // Another swatch half-way: the effect starts over and the paint goes on from where it is.
    GarageWorld::Click(w.Garage()._carColorButtons[1].Get()->_button);
    EXPECT_TRUE(fx->transform().LocalPosition() == start);
    const engine::Color second = w.Swatch(1);
    w.Step(0.02f);
    // After 0.02 seconds the paint must still be near the half-way colour, within a fifth of its
    // distance to the new swatch.
    EXPECT_LT(Distance(PaintOf(car), halfway), Distance(halfway, second) * 0.2f) << "no jump back to the old colour";
    w.Step(0.05f, 18);  // 0.92 s after the tap
    EXPECT_GT(Distance(PaintOf(car), second), 1e-4f) << "not there before one second";
    // Two more frames bring the time since the tap to 1.02 seconds, so the repaint is over.
    w.Step(0.05f, 2);
    EXPECT_LT(Distance(PaintOf(car), second), 1e-4f);
    EXPECT_TRUE(fx->transform().LocalPosition() == end);

    // Leaving and coming back repaints with the first swatch, whatever was chosen.
    w.Garage().Hide();
    w.Open(CarType::Camaro);
    w.Step(0.05f, 21);
    EXPECT_LT(Distance(PaintOf(car), first), 1e-4f);
}

TEST(GarageModels, ACarThatMayNotBePaintedKeepsItsColour) {
    GarageWorld w;
    // A copy is changed, so the catalogue entry itself still allows painting.
    CarConfig fixed = w.Catalogued(CarType::Tesla);
    fixed.canChangeColor = false;
    const Car3D& car = *w.Controller()._cars.at(CarType::Tesla).Get();
    const engine::Color before = PaintOf(car);
    w.Garage().Show(fixed);
    // 21 frames are 1.05 seconds, long enough for a repaint to have finished if one had been
    // started.
    w.Step(0.05f, 21);
    EXPECT_LT(Distance(PaintOf(car), before), 1e-6f);
}

TEST(GarageModels, MissingModelsAndPaintingNothingAreLoggedNotFatal) {
    GarageWorld w;
    // A catalogue whose Camaro model has no Car3D on its root and whose Tesla has no model.
    auto cars = std::make_shared<CarConfigCollection>(*ConfigManager::Instance().GetConfig<CarConfigCollection>());
    cars->ListCars.resize(2);
    cars->ListCars[0].id = CarType::Camaro;
    // The template builds an object but adds nothing to it, so the model exists and only its Car3D
    // is absent.
    cars->ListCars[0].goModelCar = std::make_shared<const engine::Template>("Bare", [](engine::GameObject&) {});
    cars->ListCars[1].id = CarType::Tesla;
    cars->ListCars[1].goModelCar = nullptr;
    ConfigManager::Instance()._configs = {cars};
    CarGarageController& garage = w.Controller();
    engine::GameObject& container = *garage._carContainer.Get();
    // Counted before Init, because the models made earlier stay in the container although the map
    // is cleared below.
    const int children = container.ChildCount();
    garage._cars.clear();
    garage.Init();
    // One frame passes before the container is counted, by which time the rejected model has to be
    // gone.
    w.Frames(1);
    EXPECT_TRUE(w.log.Contains(engine::LogLevel::Error, "the model of Camaro has no Car3D"));
    EXPECT_TRUE(w.log.Contains(engine::LogLevel::Error, "the car Tesla has no model"));
    EXPECT_EQ(container.ChildCount(), children) << "the bare model is taken away";
    EXPECT_TRUE(garage._cars.empty());

    // Camaro and Tesla are listed but gave no usable model, while Bolide is not in the shortened
    // catalogue at all. Each case must leave no current car, and painting then only logs an error.
    for (const CarType type : {CarType::Camaro, CarType::Tesla, CarType::Bolide}) {
        w.Garage().Show(cars->ListCars[0]);
        garage.ShowCar(type);
        EXPECT_EQ(garage.CurrentCar(), nullptr);
        garage.SetColorCurrent3DCar(engine::Color::Red());
        w.Garage().Hide();
    }
    EXPECT_TRUE(w.log.Contains(engine::LogLevel::Error, "no model of the car Bolide"));
    EXPECT_TRUE(w.log.Contains(engine::LogLevel::Error, "no car on show to paint"));
}
