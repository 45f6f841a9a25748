/*
 * Checks the dashboard parts of a driven car from the outside: taps, presses and frames go into a
 * simulated world, and needle angles, sprites, lights, sounds and pulses are read back. The
 * fixture starts a drive before each of its tests, so a car is already in place. Sounds and pulses
 * are counted from a mark taken just before the action, which keeps earlier ones out of the
 * result. Two tests need no world and feed the steering maths directly with awkward numbers such
 * as NaN and infinity.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "0_Game/Scripts/Gameplay/Car/Parts/CarClocks.h"
#include "0_Game/Scripts/Gameplay/Car/Parts/CarFuelBar.h"
#include "0_Game/Scripts/Gameplay/Car/Parts/CarHorn.h"
#include "0_Game/Scripts/Gameplay/Car/Parts/CarIndicatorSwitches.h"
#include "0_Game/Scripts/Gameplay/Car/Parts/CarLightButton.h"
#include "2_Toolkit/FlashlightController.h"
#include "Scenes/CarWorld.h"
#include "_Game/Scripts/Car/Steering/CarSteering.h"
#include "engine/device/camera_devices.h"
#include "engine/device/permissions.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_event_data.h"

namespace {

using Names = std::vector<std::string>;
using Key = CarIndicatorSwitches::StateKey;

// GoogleTest builds a new fixture for each test, so no speed, light or wheel angle held by the
// world carries over from one test to the next.
struct CarPartsTest : ::testing::Test {
    CarWorld world;
    void SetUp() override { world.Drive(); }
    CarController& car() { return world.Car(); }
    float Needle(const char* dial) { return CarWorld::Angle(world.Find(std::string(dial) + "/Needle")); }
    bool Lit(const char* light) { return world.Shown(light); }
};

}  // namespace

TEST_F(CarPartsTest, NeedlesAndFuelBarFollowSpeedAndFuel) {
    struct Case {
        float speed, fuel;
        float speedNeedle, gearNeedle, fill;
    };
    // The speed needle turns -0.8 degrees per unit of speed and the gear needle -0.53, so a speed
    // of 100 gives -80 and -53. The fill is the fuel divided by 100 and held within 0 to 1: 150
    // still reads 1 and -0.05 reads 0.
    const Case cases[] = {
        {0.f, 100.f, 0.f, 0.f, 1.f},
        {100.f, 50.f, -80.f, -53.f, 0.5f},
        {-0.25f, 150.f, 0.2f, 0.1325f, 1.f},  // a little past zero the other way; a full bar
        {220.f, -0.05f, -176.f, -116.6f, 0.f},
    };
    auto& fuel = *world.Find("FuelBar")->GetComponent<engine::Image>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        // The rows share one car, so each goes back to Idle before its own speed and fuel are
        // written.
        car().ChangeState(CarStateName::Idle);
        car().AccelerateRate = 0.f;  // hold the speed still
        car().CurrentSpeed = c.speed;
        car().CurrentFuel = c.fuel;
        world.Step(0.05f);
        EXPECT_NEAR(Needle("SpeedDial"), c.speedNeedle, 1e-3f);
        EXPECT_NEAR(Needle("GearDial"), c.gearNeedle, 1e-3f);
        EXPECT_NEAR(fuel.fillAmount(), c.fill, 1e-5f);
    }
    // After the drive the gauges stand still.
    world.Screen().Hide();
    // A live gauge would move to -8 at speed 10; the needle has to stay at the -176 left by the
    // last row.
    car().CurrentSpeed = 10.f;
    world.Step(0.05f);
    EXPECT_NEAR(Needle("SpeedDial"), -176.f, 1e-3f);
}

TEST_F(CarPartsTest, TheHornSoundsOnlyWithTheEngineOnAndOneAtATime) {
    std::size_t mark = world.Mark();
    // The engine is still off, so this tap must give neither a sound nor a pulse.
    world.Tap("Horn");
    EXPECT_EQ(world.Started(mark), Names{});
    EXPECT_EQ(world.Pulses(mark), 0);
    world.StartEngine();
    mark = world.Mark();
    world.Tap("Horn");
    world.Tap("Horn");  // the horn still sounds
    EXPECT_EQ(world.Started(mark), Names{"horn_low"});
    // Two taps but one pulse: the tap that is refused while the horn sounds gives no pulse either.
    EXPECT_EQ(world.Pulses(mark), 1);
    world.Frames(61);  // it has ended
    mark = world.Mark();
    world.Tap("Horn");
    EXPECT_EQ(world.Started(mark), Names{"horn_low"});
}

TEST_F(CarPartsTest, IndicatorsTiltBlinkAndTick) {
    auto& switches = world.Part<CarIndicatorSwitches>();
    struct Step {
        const char* tap;
        Key state;
        float left, right;
        bool leftLit, rightLit, warningOn;
        int pulses;
        Names started;
    };
    // The rows run in order on the same switches, each from the state the row before left. A
    // second tap on the same switch turns it off without a pulse or a new tick, while another
    // control takes over directly, with no step through None. The warning lights both sides but
    // tilts neither switch.
    const Step steps[] = {
        {"LeftSwitch", Key::Left, -24.f, 0.f, true, false, false, 1, {"indicator_tick"}},
        {"LeftSwitch", Key::None, 0.f, 0.f, false, false, false, 0, {}},
        {"LeftSwitch", Key::Left, -24.f, 0.f, true, false, false, 1, {"indicator_tick"}},
        {"RightSwitch", Key::Right, 0.f, 24.f, false, true, false, 1, {"indicator_tick"}},
        {"WarningButton", Key::Warning, 0.f, 0.f, true, true, true, 1, {"indicator_tick"}},
        {"LeftSwitch", Key::Left, -24.f, 0.f, true, false, false, 1, {"indicator_tick"}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.tap);
        const std::size_t mark = world.Mark();
        world.Tap(s.tap);
        EXPECT_EQ(switches.CurrentState(), s.state);
        EXPECT_NEAR(CarWorld::Angle(world.Find("LeftSwitch")), s.left, 1e-3f);
        EXPECT_NEAR(CarWorld::Angle(world.Find("RightSwitch")), s.right, 1e-3f);
        EXPECT_EQ(Lit("LeftLight"), s.leftLit);
        EXPECT_EQ(Lit("RightLight"), s.rightLit);
        const auto* warning = world.Find("WarningButton")->GetComponent<engine::Image>();
        EXPECT_EQ(warning->sprite(), s.warningOn ? switches._waringOnSprite : switches._waringOffSprite);
        EXPECT_EQ(world.Pulses(mark), s.pulses);
        EXPECT_EQ(world.Started(mark), s.started);
    }
}

TEST_F(CarPartsTest, AWarningBlinksBothLightsInStepEveryPointThreeSeconds) {
    world.Tap("WarningButton");
    const float frame = 0.01f;
    int flips = 0;
    bool last = Lit("LeftLight");
    // The lights start lit and change at about 0.3, 0.6 and 0.9 seconds. The fourth change is due
    // at 1.2, after the loop, hence three flips.
    for (int i = 0; i < 100; ++i) {  // one second of real time
        world.Step(frame);
        EXPECT_EQ(Lit("LeftLight"), Lit("RightLight"));
        if (Lit("LeftLight") != last) ++flips;
        last = Lit("LeftLight");
    }
    EXPECT_EQ(flips, 3);
    // Stopping the drive puts everything out.
    const std::size_t mark = world.Mark();
    world.Screen().Hide();
    EXPECT_FALSE(Lit("LeftLight"));
    EXPECT_FALSE(Lit("RightLight"));
    EXPECT_EQ(world.Part<CarIndicatorSwitches>().CurrentState(), Key::None);
    // The tick started by the tap is still running after a second of blinking, so the hide has to
    // stop it, and just once.
    EXPECT_EQ(world.Stopped(mark), Names{"indicator_tick"});
    // Half a second is longer than the blink interval, so a blink that outlived the drive would
    // have come due by now.
    world.Step(0.5f);
    EXPECT_FALSE(Lit("LeftLight"));
}

TEST_F(CarPartsTest, TheHeadlightIsTheTorchWhenTheCameraIsAllowed) {
    for (bool permitted : {true, false}) {
        SCOPED_TRACE(permitted);
        // The permission is set before InitFlash and before the new drive, so both begin with the
        // value under test.
        engine::Permissions::Instance().SetGranted(FlashlightController::kCameraPermission, permitted);
        FlashlightController::Instance().InitFlash();
        world.Drive();
        auto& lightPart = world.Part<CarLightButton>();
        const auto* image = world.Find("LightButton")->GetComponent<engine::Image>();
        const std::size_t mark = world.Mark();
        world.Tap("LightButton");
        EXPECT_TRUE(lightPart._isOn);
        EXPECT_EQ(image->sprite(), lightPart._onSprite);
        // Sprite, click and pulse are the same in both rounds; only the torch depends on the
        // permission.
        EXPECT_EQ(engine::CameraDevices::Instance().AnyTorchOn(), permitted);
        EXPECT_EQ(world.Started(mark), Names{"click"});
        EXPECT_EQ(world.Pulses(mark), 1);
        world.Screen().Hide();
        EXPECT_FALSE(lightPart._isOn);
        EXPECT_EQ(image->sprite(), lightPart._offSprite);
        EXPECT_FALSE(engine::CameraDevices::Instance().AnyTorchOn());
    }
}

// Counter-clockwise is positive, and only directions count, so a finger three times as far out
// still gives 0. Without a usable direction the answer is 0 as well: a zero vector, a NaN, or
// vectors as short as 1e-9, where plain geometry would give 45 degrees in the last row.
TEST(CarSteeringAngle, SignedAngleBetweenPressAndFinger) {
    struct Case {
        engine::Vector2 from, to;
        float angle;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {{100, 0}, {0, 100}, 90.f},  {{100, 0}, {0, -100}, -90.f}, {{100, 0}, {-100, 0}, 180.f},
        {{100, 0}, {300, 0}, 0.f},   {{0, 0}, {0, 100}, 0.f},      {{100, 0}, {nan, 0}, 0.f},
        {{1e-9f, 0}, {1e-9f, 1e-9f}, 0.f},
    };
    for (const Case& c : cases) EXPECT_NEAR(CarSteering::SignedAngle(c.from, c.to), c.angle, 1e-3f);
}

// A negative limit becomes 0, minus infinity included, while NaN and plus infinity fall back to
// 180. A sensitivity that is negative or not finite falls back to 1. Zero sensitivity and a limit
// above a full turn, such as 720, are valid and kept.
TEST(CarSteeringLimits, UnusableValuesAreMadeSafe) {
    struct Case {
        float limit, sensitivity;
        float safeLimit, safeSensitivity;
    };
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {90.f, 2.f, 90.f, 2.f}, {-30.f, 1.f, 0.f, 1.f},  {nan, nan, 180.f, 1.f},
        {inf, inf, 180.f, 1.f}, {-inf, -2.f, 0.f, 1.f}, {720.f, 0.f, 720.f, 0.f},
    };
    for (const Case& c : cases) {
        CarSteering wheel;
        wheel.maxRotationAngle = c.limit;
        wheel.steeringSensitivity = c.sensitivity;
        EXPECT_EQ(wheel.SafeMaxRotationAngle(), c.safeLimit);
        EXPECT_EQ(wheel.SafeSensitivity(), c.safeSensitivity);
    }
}

TEST_F(CarPartsTest, TheWheelTurnsUnderTheFinger) {
    engine::GameObject* wheelObject = car().Steering();
    ASSERT_NE(wheelObject, nullptr);
    auto& wheel = *wheelObject->GetComponent<CarSteering>();
    const engine::Vector2 centre = *world.input.ScreenCenterOf(world.Path("Steering"));
    struct Case {
        float limit, sensitivity;
        engine::Vector2 press, to;
        float turn;
    };
    // Positions are offsets from the wheel's centre. The fourth row fixes the order of the steps:
    // 120 degrees is first clamped to 90 and then doubled to 180, whereas doubling first would
    // give 240 and end at 90. The second row ends one unit below the axis, about 0.23 degrees
    // short of half a turn, which the 0.5 tolerance allows.
    const Case cases[] = {
        {180.f, 1.f, {250, 0}, {0, 250}, 90.f},      // right of the centre to straight above
        {180.f, 1.f, {250, 0}, {-250, -1}, -180.f},  // to the opposite point
        {180.f, 1.f, {250, 0}, {400, 0}, 0.f},       // back to the press point's direction
        {90.f, 2.f, {250, 0}, {-125, 216.5f}, 180.f},  // 120 degrees: clamped to 90, doubled
        {-45.f, 1.f, {250, 0}, {0, 250}, 0.f},       // a negative limit turns nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.turn);
        wheel.maxRotationAngle = c.limit;
        wheel.steeringSensitivity = c.sensitivity;
        // The rows share one wheel, so the turn is measured as a difference from where the wheel
        // stood before the press.
        const float before = wheel.WheelAngle();
        world.input.PressAt(centre + c.press);
        world.input.MoveAlong(centre + c.to, 6);
        const float turned = CarWorld::Normalised(wheel.WheelAngle() - before);
        // Half a turn reads the same either way round.
        if (std::fabs(c.turn) == 180.f)
            EXPECT_NEAR(std::fabs(turned), 180.f, 0.5f);
        else
            EXPECT_NEAR(turned, c.turn, 0.5f);
        // The finger must lift before the next row, because a wheel that is still held ignores a
        // new finger.
        world.input.ReleaseAt(centre + c.to);
    }
}

TEST_F(CarPartsTest, TheFirstFingerOwnsTheWheelUntilItLifts) {
    auto& wheel = *car().Steering()->GetComponent<CarSteering>();
    const engine::Vector2 centre = *world.input.ScreenCenterOf(world.Path("Steering"));
    world.input.PressAt(centre + engine::Vector2{250, 0}, 0);
    world.input.PressAt(centre + engine::Vector2{-250, 0}, 1);
    world.input.MoveAlong(centre + engine::Vector2{-250, -250}, 4, 1);  // the second finger turns nothing
    EXPECT_NEAR(CarWorld::Normalised(wheel.WheelAngle()), 0.f, 1e-3f);
    // Only now does the finger that pressed first move, a quarter turn from the right to the top,
    // and the wheel follows it alone.
    world.input.MoveAlong(centre + engine::Vector2{0, 250}, 4, 0);
    EXPECT_NEAR(CarWorld::Normalised(wheel.WheelAngle()), 90.f, 0.5f);
    world.input.Release(0);
    world.input.Release(1);
}

// A press exactly at the centre has no direction to measure from, so SignedAngle gives 0 wherever
// the finger is dragged afterwards.
TEST_F(CarPartsTest, APressAtTheCentreTurnsNothing) {
    auto& wheel = *car().Steering()->GetComponent<CarSteering>();
    // The horn sits on the hub: the press is handed to the wheel directly.
    engine::PointerEventData finger(3);
    const engine::Vector2 centre = *world.input.ScreenCenterOf(world.Path("Steering"));
    finger.SetPosition(centre);
    wheel.OnPointerDown(finger);
    for (engine::Vector2 to : {engine::Vector2{100, 0}, engine::Vector2{0, 100}, engine::Vector2{-50, -80}}) {
        finger.SetPosition(centre + to);
        wheel.OnDrag(finger);
        EXPECT_NEAR(CarWorld::Normalised(wheel.WheelAngle()), 0.f, 1e-4f);
    }
}

TEST_F(CarPartsTest, EachDriveBuildsAFreshWheelAndTheBolideFlashesItsMarker) {
    engine::GameObject* first = car().Steering();
    world.Drive(CarType::Bolide);
    ASSERT_NE(car().Steering(), nullptr);
    // Only the addresses are compared; the first wheel may be gone by now and must not be
    // dereferenced.
    EXPECT_NE(car().Steering(), first);
    // A single child shows that the old wheel was taken away and not merely covered by the new
    // one.
    EXPECT_EQ(world.Find("Steering")->ChildCount(), 1);
    engine::GameObject* marker = world.input.Find(world.Path("Steering/SteeringBolide/HornActive"));
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(marker->activeSelf());
    // The marker starts on, and a quarter of a second is enough for its flash to switch it off.
    world.Step(0.25f);
    EXPECT_FALSE(marker->activeSelf());
}
