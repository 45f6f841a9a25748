// The garage drawn offscreen: the painted car on its turntable, turned by the mouse and
// repainted by a swatch.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/presenter/presenter_test_support.h"
#include "tests/game/Scenes/GarageWorld.h"

using namespace engine;
using namespace engine::presenter_test;

namespace {

struct DrawnGarage : DrawnWorld<GarageWorld> {
    DrawnGarage() {
        world.Open(CarType::Camaro);
        world.Step(0.05f, 21);  // the first swatch's paint is on
    }
    // Pixels of the middle of the frame, where the car stands, that carry a paint's hue.
    int Painted(const FrameImage& f, Color paint) const {
        return CountPixels(f, 140, 560, 940, 1360, [paint](Rgba8 p) { return SameHue(p, paint); });
    }
    // Shaded paint keeps the ratios of its channels.
    static bool SameHue(Rgba8 p, Color c) {
        const float sum = static_cast<float>(p.r + p.g + p.b);
        const float want = c.r + c.g + c.b;
        if (sum < 60.f || want <= 0.f) return false;
        return std::abs(p.r / sum - c.r / want) < 0.04f && std::abs(p.g / sum - c.g / want) < 0.04f &&
               std::abs(p.b / sum - c.b / want) < 0.04f;
    }
};

}  // namespace

TEST(GarageDrawn, ThePaintedCarTurnsUnderTheMouseAndTakesASwatchsColour) {
    DrawnGarage g;
    const Color red = g.world.Swatch(0);
    const Color blue = g.world.Swatch(1);
    const FrameImage painted = g.Draw("garage_red");
    EXPECT_GT(g.Painted(painted, red), 2000) << "the car's body in the first swatch's colour";
    EXPECT_LT(g.Painted(painted, blue), 200);

    // Held down and dragged right across the middle: the car turns with the mouse.
    const Vector2 centre = *g.world.input.ScreenCenterOf("CustomCarScreen/DragArea");
    g.Mouse(true, centre);
    const float before = g.world.Turntable().TurnAngle();
    for (int i = 1; i <= 8; ++i) g.MouseTo(centre + Vector2{40.f * static_cast<float>(i), 0.f});
    g.Mouse(false, centre + Vector2{320.f, 0.f});
    EXPECT_LT(CarWorld::Normalised(g.world.Turntable().TurnAngle() - before), -5.f);
    EXPECT_FALSE(g.world.HintShown());

    // A click on the second swatch repaints the car within a second.
    const Vector2 swatch = *g.world.input.ScreenCenterOf("CustomCarScreen/ColorsPanel/Color1");
    g.Mouse(true, swatch);
    g.Mouse(false, swatch);
    g.world.Step(0.05f, 21);
    const FrameImage repainted = g.Draw("garage_blue");
    EXPECT_GT(g.Painted(repainted, blue), 2000);
    EXPECT_LT(g.Painted(repainted, red), 200);
}

TEST(GarageDrawn, AClosedGarageDrawsNoCar) {
    DrawnGarage g;
    g.world.Garage().Hide();
    g.world.Frames(1);
    EXPECT_LT(g.Painted(g.Draw("garage_closed"), g.world.Swatch(0)), 50);
}
