// The car dashboard drawn offscreen: gauges, the wheel turned by the mouse, the overlays.
#include <gtest/gtest.h>

#include <cstdlib>

#include "0_Game/Scripts/Views/CarSimMode/PoliceHornSoundScreen.h"
#include "tests/game/Scenes/CarWorld.h"
#include "tests/engine/presenter/presenter_test_support.h"

using namespace engine;
using namespace engine::presenter_test;

namespace {

// Turns a screen position into a picture pixel. Screen y points up in these tests: adding 290 to y
// gives the top of the wheel.
Pixel FromScreen(Vector2 s) { return DrawnWorld<CarWorld>::FromScreen(s); }

// Puts a Camaro on the dashboard before the test body runs, so each test starts from a freshly
// opened car.
struct DrawnCar : DrawnWorld<CarWorld> {
    DrawnCar() { world.Drive(CarType::Camaro); }
};

// The needle's red, also where its thin tip blends into the dark face.
bool IsRed(Rgba8 p) { return p.r > 120 && p.r > p.g + 50 && p.r > p.b + 50; }

}  // namespace

TEST(CarDashboard, TheWheelTurnsUnderTheMouseAndItsMarkFollows) {
    DrawnCar car;
    const FrameImage before = car.Draw("car_dashboard");
    // The sport and classic wheels carry a mark at the top of their rim.
    const Vector2 centre = *car.world.input.ScreenCenterOf(car.world.Path("Steering"));
    // The mark is looked for 290 units from the centre, at the top before the drag and at the left
    // after it.
    const Pixel top = FromScreen(centre + Vector2{0, 290});
    const Pixel left = FromScreen(centre + Vector2{-290, 0});
    auto yellow = [](Rgba8 p) { return p.r > 200 && p.g > 160 && p.b < 120; };
    EXPECT_GT(CountPixels(before, top.x - 20, top.y - 20, top.x + 20, top.y + 20, yellow), 100);
    // The press lands on the right side of the wheel. Six moves of 0.2618 radians, 15 degrees
    // each, then carry the pointer a quarter turn counterclockwise to (0, 250), where it is
    // released. The mark should follow from the top to the left.
    car.Mouse(true, centre + Vector2{250, 0});
    for (int i = 1; i <= 6; ++i) car.MouseTo(centre + Vector2{250.f * std::cos(i * 0.2618f), 250.f * std::sin(i * 0.2618f)});
    car.Mouse(false, centre + Vector2{0, 250});
    const FrameImage after = car.Draw("car_dashboard_turned");
    EXPECT_LT(CountPixels(after, top.x - 20, top.y - 20, top.x + 20, top.y + 20, yellow), 20);
    EXPECT_GT(CountPixels(after, left.x - 20, left.y - 20, left.x + 20, left.y + 20, yellow), 100);
}

TEST(CarDashboard, TheSpeedNeedleTurnsWithTheSpeed) {
    DrawnCar car;
    car.world.Tap("Key");
    car.world.Car().CurrentSpeed = 100.f;
    car.world.Car().AccelerateRate = 0.f;
    // The frames let the dashboard take in the new speed before it is drawn.
    car.world.Frames(2);
    const FrameImage f = car.Draw("car_speed_100");
    // At 100 the needle points 80 degrees clockwise from the left: up and a little left.
    const Vector2 dial = *car.world.input.ScreenCenterOf(car.world.Path("SpeedDial"));
    // 1.396 radians is 80 degrees, which puts the sampled point about 26 left of the dial's centre
    // and 148 above it.
    const Pixel tip = FromScreen(dial + Vector2{-150.f * std::cos(1.396f), 150.f * std::sin(1.396f)});
    EXPECT_GT(CountPixels(f, tip.x - 8, tip.y - 8, tip.x + 8, tip.y + 8, IsRed), 20);
    // A needle at zero would point straight left, so no red there shows that it has moved away
    // rather than been drawn twice.
    const Pixel rest = FromScreen(dial + Vector2{-150.f, 0.f});
    EXPECT_EQ(CountPixels(f, rest.x - 8, rest.y - 8, rest.x + 8, rest.y + 8, IsRed), 0);
}

TEST(CarDashboard, ThePoliceAndAirbagOverlaysCoverTheDashboard) {
    DrawnCar car;
    car.world.Tap("PoliceButton");
    const FrameImage police = car.Draw("car_police");
    auto blue = [](Rgba8 p) { return p.b > 180 && p.r < 120; };
    // The area holds 540 x 1920 = 1,036,800 pixels, so about 5 percent of it must be blue.
    EXPECT_GT(CountPixels(police, 0, 0, 540, 1920, blue), 50000);
    // The police screen is closed first so that it neither covers the airbag button nor shows in
    // the second picture.
    UIManager::Instance().GetScreen<PoliceHornSoundScreen>()->Hide();
    car.world.Tap("AirbagButton");
    // Thirty steps of 0.1 s give the airbag 3 s to fill before the picture is taken.
    car.world.Step(0.1f, 30);
    const FrameImage airbag = car.Draw("car_airbag");
    auto white = [](Rgba8 p) { return p.r > 220 && p.g > 220 && p.b > 220; };
    // The centre square is 400 x 400 = 160,000 pixels, so more than three eighths of it must be
    // near white.
    EXPECT_GT(CountPixels(airbag, 340, 700, 740, 1100, white), 60000);
}
