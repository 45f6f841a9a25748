/*
 * Checks the car's drive from start to exit: its states, the numbers they change each frame, the
 * sounds they start and stop, and what remains after the screen closes. `CarWorld` supplies the
 * scene; taps and presses reach the controls through it, `Frames()` advances ordinary frames of
 * 1/61 s and `Step()` frames of a chosen length. `Mark()` notes a place in the recorded sounds and
 * pulses, and `Started`, `Stopped` and `Pulses` report what came after it, so a mark must be taken
 * before the action under test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "0_Game/Scripts/Gameplay/Car/States/CarBrakeState.h"
#include "0_Game/Scripts/Gameplay/Car/States/CarStopState.h"
#include "2_Toolkit/Audio/Sounds.h"
#include "Scenes/CarWorld.h"
#include "engine/ui/pointer_event_data.h"

namespace {

using Names = std::vector<std::string>;

// `SetUp` begins a drive, so each test of this fixture starts in the Stop state with the engine
// off.
struct CarControllerTest : ::testing::Test {
    CarWorld world;
    void SetUp() override { world.Drive(); }
    CarController& car() { return world.Car(); }
};

}  // namespace

TEST_F(CarControllerTest, ADriveStartsWithTheBaseNumbersEngineOffAndTheCarsWheel) {
    const CarStatsConfig& stats = *car()._statsConfig;
    // Engine off, the car rolls from 0 to a little below it in the first frame.
    EXPECT_LE(car().CurrentSpeed, 0.f);
    // The engine-off roll depends on the frame length, so the bound is 1/30 s of deceleration,
    // about two ordinary frames, instead of an exact value.
    EXPECT_GE(car().CurrentSpeed, -car().AccelerateRate / 30.f);
    EXPECT_EQ(car().CurrentFuel, stats.BaseFuelCapacity);
    EXPECT_EQ(car().MaxSpeed, stats.BaseMaxSpeed);
    EXPECT_EQ(car().AccelerateRate, stats.BaseAccelerateRate);
    EXPECT_EQ(car().FuelConsumption, stats.BaseFuelConsumption);
    EXPECT_EQ(world.State(), CarStateName::Stop);
    EXPECT_FALSE(car().IsOn());
    ASSERT_NE(car().Steering(), nullptr);
    EXPECT_EQ(car().Steering()->Name(), "SteeringClassic");  // the Camaro's wheel
    EXPECT_TRUE(world.Shown("Lock"));
    EXPECT_TRUE(world.Shown("KeyHand"));
}

// The steps form one continuous drive, each starting in the state the last one left. The pedal is
// pressed without a lift, because lifting it would return the car to idle before the brake is
// tapped.
TEST_F(CarControllerTest, TheControlsLeadThroughTheStatesWithTheirSounds) {
    struct Step {
        const char* tap;
        CarStateName after;
        Names started;
        Names stopped;
    };
    // The speed-down sound ends every acceleration; the key's own start sound plays once.
    const Step steps[] = {
        {"Key", CarStateName::Idle, {"start_button", "car_idle"}, {}},
        {"BrakeButton", CarStateName::Brake, {"brake"}, {"car_idle"}},
        {"Accelerator", CarStateName::Accelerate, {"car_speed_up"}, {}},
        // The first brake's squeal still sounds: a new brake restarts it.
        {"BrakeButton", CarStateName::Brake, {"car_speed_down", "brake"}, {"car_speed_up", "brake"}},
        {"Key", CarStateName::Stop, {}, {"start_button"}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.tap);
        const std::size_t mark = world.Mark();
        // The pedal is held from here on; the brake takes over from it.
        if (std::string(s.tap) == "Accelerator")
            world.Press(s.tap);
        else
            world.Tap(s.tap, 1);
        EXPECT_EQ(world.State(), s.after);
        EXPECT_EQ(world.Started(mark), s.started);
        EXPECT_EQ(world.Stopped(mark), s.stopped);
        EXPECT_EQ(world.Pulses(mark), 0);  // state-changing controls never vibrate
    }
}

// 61 frames make one second, so the speed should be about `AccelerateRate` x 1; 5 % leaves room
// for a frame or two more or less.
TEST_F(CarControllerTest, ThePedalHeldAcceleratesAndLettingGoIdles) {
    world.StartEngine();
    world.Press("Accelerator");
    EXPECT_EQ(world.State(), CarStateName::Accelerate);
    world.Frames(61);
    EXPECT_NEAR(car().CurrentSpeed, car().AccelerateRate, car().AccelerateRate * 0.05f);
    EXPECT_LT(car().CurrentFuel, car()._statsConfig->BaseFuelCapacity);
    const std::size_t mark = world.Mark();
    world.input.Release();
    EXPECT_EQ(world.State(), CarStateName::Idle);
    EXPECT_EQ(world.Started(mark), (Names{"car_speed_down", "car_idle"}));
}

// A step changes speed by rate x dt and tests the limit before adding, not after: 9.8 is under 10,
// so it becomes 9.8 + 10 x 0.05 = 10.3, and the next step adds nothing. Coasting likewise goes
// from 0.25 to -0.25 and stops there, and a brake step takes 2 x 0.5, ending at -0.75. Only
// accelerating burns fuel: 0.2 - 5 x 0.05 = -0.05.
TEST_F(CarControllerTest, WorkedStepsOfSpeedAndFuel) {
    struct Case {
        const char* what;
        CarStateName state;
        float speed, maxSpeed, rate, fuel, consumption, dt;
        int steps;
        float speedAfter, fuelAfter;
    };
    const Case cases[] = {
        {"one step passes the top speed, the next adds nothing", CarStateName::Accelerate, 9.8f, 10.f, 10.f, 50.f, 0.f,
         0.05f, 1, 10.3f, 50.f},
        {"", CarStateName::Accelerate, 9.8f, 10.f, 10.f, 50.f, 0.f, 0.05f, 2, 10.3f, 50.f},
        {"coasting ends a little below zero", CarStateName::Idle, 0.25f, 10.f, 10.f, 50.f, 1.f, 0.05f, 1, -0.25f, 50.f},
        {"and stays there", CarStateName::Idle, 0.25f, 10.f, 10.f, 50.f, 1.f, 0.05f, 4, -0.25f, 50.f},
        {"engine off coasts too", CarStateName::Stop, 0.25f, 10.f, 10.f, 50.f, 1.f, 0.05f, 3, -0.25f, 50.f},
        {"a brake step takes twice as much", CarStateName::Brake, 0.25f, 10.f, 10.f, 50.f, 1.f, 0.05f, 1, -0.75f, 50.f},
        {"the tank goes a little below zero", CarStateName::Accelerate, 0.f, 10.f, 10.f, 0.2f, 5.f, 0.05f, 1, 0.5f,
         -0.05f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The state is changed first and the numbers are set after it, so the first step starts
        // from exactly the values in the case.
        car().ChangeState(c.state);
        car().CurrentSpeed = c.speed;
        car().MaxSpeed = c.maxSpeed;
        car().AccelerateRate = c.rate;
        car().CurrentFuel = c.fuel;
        car().FuelConsumption = c.consumption;
        world.Step(c.dt, c.steps);
        EXPECT_NEAR(car().CurrentSpeed, c.speedAfter, 1e-5f);
        EXPECT_NEAR(car().CurrentFuel, c.fuelAfter, 1e-5f);
    }
}

// Braking takes 2 x 10 x 0.25 = 5 a step, from 100 to 80. The step that uses up the last of the 1
// s period both slows the car and changes to idle. Speed is set after the tap so that no earlier
// frame has reduced it.
TEST_F(CarControllerTest, ABrakeEndsAtItsFourthQuarterSecondAndStillBrakesThere) {
    world.StartEngine();
    world.Tap("BrakeButton");
    car().CurrentSpeed = 100.f;
    car().AccelerateRate = 10.f;
    for (int step = 1; step <= 4; ++step) {
        SCOPED_TRACE(step);
        world.Step(0.25f);
        EXPECT_EQ(world.State(), step < 4 ? CarStateName::Brake : CarStateName::Idle);
        EXPECT_NEAR(car().CurrentSpeed, 100.f - 5.f * static_cast<float>(step), 1e-4f);
    }
}

// Half of the 1 s period is gone before the second tap. A restart or an extension would leave more
// than 0.5 s; the tap's own frame brings an undisturbed brake just below it.
TEST_F(CarControllerTest, BrakeTapsDuringABrakeNeitherRestartNorExtendIt) {
    world.StartEngine();
    world.Tap("BrakeButton");
    world.Step(0.25f, 2);
    world.Tap("BrakeButton");  // one more frame of 1/61 s
    auto* brake = dynamic_cast<CarBrakeState*>(car().CurrentState());
    ASSERT_NE(brake, nullptr);
    EXPECT_LT(brake->RemainingSeconds(), 0.5f);
}

// One tap must cause one change. If the new Stop state also answered the tap that led to it, the
// engine would be running again at the first check.
TEST_F(CarControllerTest, TheKeyDuringABrakeStopsTheEngineAndTheSameTapDoesNotStartIt) {
    world.StartEngine();
    world.Tap("BrakeButton");
    world.Tap("Key");
    EXPECT_EQ(world.State(), CarStateName::Stop);
    world.Tap("Key");
    EXPECT_EQ(world.State(), CarStateName::Idle);
}

// Changing to the same state is not skipped. Leaving Stop raises `OnStartEngine` and entering it
// raises `OnStopEngine`, so the order start, stop shows exit before enter.
TEST_F(CarControllerTest, ChangingToTheRunningStateExitsAndEntersIt) {
    auto* stop = dynamic_cast<CarStopState*>(car().CurrentState());
    ASSERT_NE(stop, nullptr);
    std::vector<std::string> raised;
    // The listeners are plain function pointers, made by the `+` before each lambda, and cannot
    // capture. They reach the vector through this static pointer, which must be set before an
    // event is raised.
    static std::vector<std::string>* log;
    log = &raised;
    stop->OnStartEngine.AddListener(+[] { log->push_back("start"); });
    stop->OnStopEngine.AddListener(+[] { log->push_back("stop"); });
    car().ChangeState(CarStateName::Stop);
    EXPECT_EQ(raised, (Names{"start", "stop"}));
}

TEST_F(CarControllerTest, FingersOnThePedal) {
    world.StartEngine();
    world.Press("Accelerator", 0);
    world.Press("Accelerator", 1);  // a second finger: still accelerating, no second step
    EXPECT_EQ(world.State(), CarStateName::Accelerate);
    world.input.Release(1);
    EXPECT_EQ(world.State(), CarStateName::Accelerate);
    world.input.Release(0);
    EXPECT_EQ(world.State(), CarStateName::Idle);
    // A release of a finger that never pressed the pedal is ignored.
    engine::PointerEventData stranger(7);
    world.Find("Accelerator")->GetComponent<CarAccelerator>()->OnPointerUp(stranger);
    EXPECT_EQ(world.State(), CarStateName::Idle);
}

// Ten controls give 100 ordered pairs, all on one car, so each pair also starts from whatever
// state the earlier ones left. `isfinite` rejects both NaN and infinity.
TEST_F(CarControllerTest, TapsOnEveryControlInEveryStateLeaveASaneCar) {
    const char* controls[] = {"Key", "StopButton", "BrakeButton", "Accelerator", "Horn", "Lock", "LightButton",
                              "WarningButton", "LeftSwitch", "RightSwitch"};
    for (const char* first : controls)
        for (const char* second : controls) {
            world.Tap(first);
            world.Tap(second);
            world.Step(0.3f);
            ASSERT_TRUE(world.HasState());
            EXPECT_TRUE(std::isfinite(car().CurrentSpeed));
        }
}

// The screen closes while the pedal is still held. The finger's later lift must not reach a state
// or play the speed-down sound, and speed and fuel must stay exactly as they were.
TEST_F(CarControllerTest, LeavingTheScreenStopsTheCarAndClosingTwiceIsHarmless) {
    world.StartEngine();
    world.Press("Accelerator");
    world.Frames(10);
    world.Screen().Hide();
    EXPECT_FALSE(car().IsSimulating());
    EXPECT_FALSE(world.HasState());
    const float speed = car().CurrentSpeed, fuel = car().CurrentFuel;
    // Marked after the hide, so sounds belonging to the closing itself are not counted.
    const std::size_t mark = world.Mark();
    world.Frames(120);
    world.input.Release();
    world.Screen().Hide();
    UIManager::Instance().CloseAllViews();
    EXPECT_EQ(car().CurrentSpeed, speed);
    EXPECT_EQ(car().CurrentFuel, fuel);
    EXPECT_EQ(world.Started(mark), Names{});
    EXPECT_EQ(Audio().musicVolume(), 1.f);
    // The next drive starts clean, without a speed-down from the last one.
    const std::size_t next = world.Mark();
    world.Drive();
    EXPECT_EQ(world.Started(next), Names{});
    EXPECT_EQ(world.State(), CarStateName::Stop);
}

// The finger stays down through the pause, and its lift afterwards must still end the
// acceleration.
TEST_F(CarControllerTest, PauseAndResumeMidDrive) {
    world.StartEngine();
    world.Press("Accelerator");
    world.engine.SetApplicationPaused(true);
    world.Frames(5);
    world.engine.SetApplicationPaused(false);
    world.input.Release();
    world.Frames(2);
    EXPECT_EQ(world.State(), CarStateName::Idle);
}

// Plain `TEST` is used because the fixture would already have begun a drive. The pieces are
// removed before `Show`, which does the setup here. Each gap costs only its own part: no stats
// leaves the fuel at 0, no wheel leaves `Steering()` null, and changing to the absent Idle leaves
// no current state. Frames must still run in that condition, and each gap must be logged as an
// error.
TEST(CarControllerSetUp, ADriveBeforeTheFirstFrameSetsUpAndMissingPiecesAreErrorLines) {
    CarWorld world(true, false);
    auto* screen = world.engine.FindObjectOfType<CarSimGameplayScreen>(true);
    ASSERT_NE(screen, nullptr);
    CarController& car = *screen->_carController.Get();
    car._statesList.erase(car._statesList.begin() + 1);  // no Idle state
    car._statsConfig = nullptr;
    CarConfig wheelless;
    wheelless.id = CarType::Tesla;
    screen->Show(wheelless);
    EXPECT_TRUE(car.IsSimulating());
    EXPECT_EQ(car.CurrentState()->StateName(), CarStateName::Stop);
    EXPECT_EQ(car.Steering(), nullptr);
    car.ChangeState(CarStateName::Idle);
    EXPECT_EQ(car.CurrentState(), nullptr);
    world.Frames(3);
    EXPECT_EQ(car.CurrentFuel, 0.f);
    for (const char* line : {"no car stats", "the car Tesla has no steering wheel", "no Idle state"})
        EXPECT_TRUE(world.log.Contains(engine::LogLevel::Error, line)) << line;
}
