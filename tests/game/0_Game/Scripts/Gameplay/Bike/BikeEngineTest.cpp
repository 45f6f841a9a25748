/*
 * Checks how a bike's states turn taps and throttle presses into speed, fuel, earnings, sounds and
 * vibration. A test spawns a bike with `Ride()`, works its controls through their handlers, then
 * advances time with `Step()`, whose frames last 0.25 s, so expected values follow from whole
 * frames. One frame of throttle adds 2.5 speed and burns 0.5 fuel; one of coasting or braking
 * takes 5 speed. `sounds` and `pulses` collect what was played and vibrated, so tests call
 * `Clear()` where earlier actions would spoil an exact comparison.
 */
#include <gtest/gtest.h>

#include "support/RideWorld.h"
#include "0_Game/Scripts/Views/RefuelScreen.h"
#include "2_Toolkit/UI/UIManager.h"

namespace {

class BikeEngineTest : public RideTest {};

}  // namespace

// The bar and the speed text are compared after one frame. With the engine off that frame burns no
// fuel, and a speed of 0 stays 0, because coasting lowers only a speed above zero.
TEST_F(BikeEngineTest, SpawningClicksOnceWithAFullTankAndTheOffPicture) {
    BikeController& bike = Ride();
    EXPECT_EQ(sounds, (std::vector<std::string>{"click"}));
    EXPECT_EQ(bike.CurrentState(), BikeStateKey::Stop);
    EXPECT_FLOAT_EQ(bike.CurrentFuel, 30.f);
    const BikeStartButton& start = *Part<BikeStopState>(bike)._startButton.Get();
    EXPECT_EQ(start.Button()->image()->sprite(), start._offSprite);
    Step();
    EXPECT_FLOAT_EQ(bike._fuelBar.Get()->fillAmount(), 1.f);
    EXPECT_EQ(bike._currentSpeedTMP.Get()->text(), "0");
}

// Speed reaches 100 at frame 40 (40 x 2.5) and 30 units of fuel last 60 frames at 0.5 each.
// Earnings are 39 x 5 = 195, then 205 at frame 40 and 205 + 20 x 10 = 405 at frame 60. The frame
// that empties the tank still credits its 10 and keeps the speed at 100, although it ends in idle.
TEST_F(BikeEngineTest, FromStandstillTopSpeedAtTheFortiethFrameAndDryAtTheSixtieth) {
    BikeController& bike = Ride();
    StartEngine(bike);
    Throttle(bike).OnPointerDown(finger0);
    ASSERT_EQ(bike.CurrentState(), BikeStateKey::Accelerating);
    struct Check {
        int frame;
        float speed, fuel, earnings;
    };
    // Below top speed a frame earns 5; at top speed 10.
    const Check checks[] = {{1, 2.5f, 29.5f, 5.f},       {39, 97.5f, 10.5f, 195.f},  {40, 100.f, 10.f, 205.f},
                            {41, 100.f, 9.5f, 215.f},    {59, 100.f, 0.5f, 395.f},   {60, 100.f, 0.f, 405.f}};
    int frame = 0;
    for (const Check& c : checks) {
        Step(c.frame - frame);
        frame = c.frame;
        SCOPED_TRACE(frame);
        EXPECT_FLOAT_EQ(bike.CurrentSpeed, c.speed);
        EXPECT_FLOAT_EQ(bike.CurrentFuel, c.fuel);
        EXPECT_FLOAT_EQ(Rides().SessionMoneyGet(), c.earnings);
        EXPECT_EQ(bike.CurrentState(), frame < 60 ? BikeStateKey::Accelerating : BikeStateKey::Idle);
    }
    // The 405 earned comes on top of a balance of 2000, and it is already there while the ride is
    // still on.
    EXPECT_FLOAT_EQ(DataManager::Instance().GetCurrentMoney(), 2405.f);
    EXPECT_EQ(bike._currentSpeedTMP.Get()->text(), "100");
}

// 98.5 + 2.5 would be 101, so the speed is cut to 100. The frame counts both as accelerating and
// as top speed: it credits 5 twice and also runs the exhaust step.
TEST_F(BikeEngineTest, AFrameAt98Point5EndsAt100AndCreditsTwice) {
    BikeController& bike = Ride();
    StartEngine(bike);
    Throttle(bike).OnPointerDown(finger0);
    bike.CurrentSpeed = 98.5f;
    auto& exhaust = *Part<BikeAccelerateState>(bike)._exhaustSpark.Get();
    Step();
    EXPECT_FLOAT_EQ(bike.CurrentSpeed, 100.f);
    EXPECT_FLOAT_EQ(Rides().SessionMoneyGet(), 10.f);
    EXPECT_FLOAT_EQ(exhaust._cooldownTimer, 0.f) << "the exhaust step ran: 0.25 s is past the first beat";
    EXPECT_EQ(exhaust._beatIndex, 1);
}

// Reaching zero on the timer does not end the brake at once. The state changes on the fifth frame,
// which leaves the speed alone, and the sixth is the first to coast, from 30 to 25.
TEST_F(BikeEngineTest, BrakingFromFiftyThenIdleCoastsOn) {
    BikeController& bike = Ride();
    StartEngine(bike);
    bike.CurrentSpeed = 50.f;
    Brake(bike);
    ASSERT_EQ(bike.CurrentState(), BikeStateKey::Brake);
    auto& brake = Part<BikeBrakeState>(bike);
    const float speeds[] = {45.f, 40.f, 35.f, 30.f};
    const float timers[] = {0.75f, 0.5f, 0.25f, 0.f};
    for (int i = 0; i < 4; ++i) {
        Step();
        EXPECT_FLOAT_EQ(bike.CurrentSpeed, speeds[i]);
        EXPECT_FLOAT_EQ(brake._brakeTimer, timers[i]);
        EXPECT_EQ(bike.CurrentState(), BikeStateKey::Brake);
    }
    Step();
    EXPECT_EQ(bike.CurrentState(), BikeStateKey::Idle);
    EXPECT_FLOAT_EQ(bike.CurrentSpeed, 30.f) << "the frame that ends braking does not slow";
    Step();
    EXPECT_FLOAT_EQ(bike.CurrentSpeed, 25.f);
}

// A coasting frame takes its full 5 without stopping at zero, so 3 becomes -2 and the display
// shows it. The next frame sets the negative speed to 0.
TEST_F(BikeEngineTest, CoastingDipsBelowZeroForOneFrame) {
    BikeController& bike = Ride();
    bike.CurrentSpeed = 3.f;
    Step();
    EXPECT_FLOAT_EQ(bike.CurrentSpeed, -2.f);
    EXPECT_EQ(bike._currentSpeedTMP.Get()->text(), "-2");
    Step();
    EXPECT_FLOAT_EQ(bike.CurrentSpeed, 0.f);
}

TEST_F(BikeEngineTest, BrakeTapDuringBrakeRestartsThePeriodWithoutSound) {
    BikeController& bike = Ride();
    StartEngine(bike);
    bike.CurrentSpeed = 50.f;
    Brake(bike);
    // Two frames bring the timer down to 0.5, so the 1.0 read after the tap can only come from a
    // restart.
    Step(2);
    Clear();
    Click(Part<BikeBrakeState>(bike)._brakeButton);
    EXPECT_FLOAT_EQ(Part<BikeBrakeState>(bike)._brakeTimer, 1.f);
    EXPECT_EQ(pulses, (std::vector<int>{50}));
    EXPECT_TRUE(sounds.empty());
    // The throttle and the stop button do nothing while braking.
    Throttle(bike).OnPointerDown(finger0);
    Click(Part<BikeIdleState>(bike)._stopButton);
    EXPECT_EQ(bike.CurrentState(), BikeStateKey::Brake);
}

// The steps share one bike and each begins in the state the previous one left, so their order
// matters. Stopping or braking from idle does not vibrate, unlike the same taps while
// accelerating.
TEST_F(BikeEngineTest, EachStateChangeSoundsAndPulsesAsItShould) {
    BikeController& bike = Ride();
    const float upLength = bike.Config()->UpSound->FirstClipLength();
    struct Change {
        const char* what;
        std::function<void()> act;
        std::vector<std::string> sounds;
        std::vector<int> pulses;
    };
    const Change changes[] = {
        {"start", [&] { StartEngine(bike); }, {"start_button", "engine_idle"}, {50}},
        {"throttle", [&] { Throttle(bike).OnPointerDown(finger0); }, {"engine_up"}, {}},
        {"release", [&] { Throttle(bike).OnPointerUp(finger0); }, {"engine_down", "engine_idle"}, {}},
        {"stop in idle", [&] { StopEngine(bike); }, {"click"}, {}},
        {"start again", [&] { StartEngine(bike); }, {"start_button", "engine_idle"}, {50}},
        {"brake in idle", [&] { Brake(bike); }, {"brake"}, {}},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        Clear();
        c.act();
        EXPECT_EQ(sounds, c.sounds);
        EXPECT_EQ(pulses, c.pulses);
    }
    EXPECT_FLOAT_EQ(bike.Config()->HighSound->startDelay, upLength) << "the high sound waits out the up clip";
}

// Each round starts a new ride. Stop and brake must drop the throttle's held finger, or its later
// lift could raise a release after the bike has moved on to another state.
TEST_F(BikeEngineTest, StopAndBrakeFromAcceleratingPulseAndReleaseDoesNot) {
    const std::pair<const char*, BikeStateKey> exits[] = {{"stop", BikeStateKey::Stop}, {"brake", BikeStateKey::Brake}};
    for (const auto& [what, to] : exits) {
        SCOPED_TRACE(what);
        BikeController& bike = Ride();
        StartEngine(bike);
        Throttle(bike).OnPointerDown(finger0);
        Clear();
        auto& accelerate = Part<BikeAccelerateState>(bike);
        Click(to == BikeStateKey::Stop ? accelerate._stopButton : accelerate._brakeButton);
        EXPECT_EQ(bike.CurrentState(), to);
        EXPECT_EQ(pulses, (std::vector<int>{50}));
        EXPECT_FALSE(Throttle(bike).IsHeld()) << "the finger on the grip is forgotten";
        Throttle(bike).OnPointerUp(finger0);
        EXPECT_EQ(bike.CurrentState(), to) << "its lift raises nothing";
    }
}

// The first finger down owns the grip until it lifts, so `finger1` changes nothing while `finger0`
// is held, even when that press was made with the engine off.
TEST_F(BikeEngineTest, TheThrottleAnswersOneFingerAtATime) {
    BikeController& bike = Ride();
    StartEngine(bike);
    BikeThrottle& throttle = Throttle(bike);
    throttle.OnPointerDown(finger0);
    throttle.OnPointerDown(finger1);
    throttle.OnPointerUp(finger1);
    EXPECT_EQ(bike.CurrentState(), BikeStateKey::Accelerating) << "a second finger neither presses nor releases";
    throttle.OnPointerUp(finger0);
    EXPECT_EQ(bike.CurrentState(), BikeStateKey::Idle);
    // A press while stopped is kept: idle accelerates only after a lift and a new press.
    StopEngine(bike);
    throttle.OnPointerDown(finger0);
    StartEngine(bike);
    throttle.OnPointerDown(finger1);
    EXPECT_EQ(bike.CurrentState(), BikeStateKey::Idle);
    throttle.OnPointerUp(finger0);
    throttle.OnPointerDown(finger0);
    EXPECT_EQ(bike.CurrentState(), BikeStateKey::Accelerating);
}

// Leaving the accelerating state keeps the beat timer instead of resetting it. Pulses lengthen
// with speed: 100 at a speed of 5, 400 at top speed, where four frames (1 s) hold two beats.
TEST_F(BikeEngineTest, VibrationBeatsEveryHalfSecondOfThrottleAndCarriesOver) {
    BikeController& bike = Ride();
    StartEngine(bike);
    BikeThrottle& throttle = Throttle(bike);
    throttle.OnPointerDown(finger0);
    Step();
    throttle.OnPointerUp(finger0);
    throttle.OnPointerDown(finger0);
    Clear();
    Step();
    EXPECT_EQ(pulses, (std::vector<int>{100})) << "0.25 s before the release and 0.25 s after";
    bike.CurrentSpeed = 100.f;
    Clear();
    Step(4);
    EXPECT_EQ(pulses, (std::vector<int>{400, 400}));
}

// Each time the tank runs dry, one more refill listener is added to the same popup. One raise runs
// both and removes both, and the tank ends at 30, not 60.
TEST_F(BikeEngineTest, RunningDryOpensTheRefuelPopupAndEachRegistrationRefills) {
    BikeController& bike = Ride();
    StartEngine(bike);
    Throttle(bike).OnPointerDown(finger0);
    bike.CurrentFuel = 0.5f;
    Clear();
    Step();
    EXPECT_EQ(bike.CurrentState(), BikeStateKey::Idle);
    EXPECT_FLOAT_EQ(bike.CurrentFuel, 0.f);
    RefuelScreen* popup = UIManager::Instance().GetScreen<RefuelScreen>();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->_isShowing);
    EXPECT_EQ(popup->RefuseButtonClicked.ListenerCount(), 1u);
    EXPECT_EQ(pulses.front(), 500);
    // A new press with the tank empty runs one frame of throttle and runs dry again.
    Throttle(bike).OnPointerUp(finger0);
    Throttle(bike).OnPointerDown(finger0);
    EXPECT_EQ(bike.CurrentState(), BikeStateKey::Accelerating);
    Step();
    EXPECT_EQ(bike.CurrentState(), BikeStateKey::Idle);
    EXPECT_EQ(popup->RefuseButtonClicked.ListenerCount(), 2u);
    popup->RefuseButtonClicked.Raise();
    EXPECT_FLOAT_EQ(bike.CurrentFuel, 30.f);
    EXPECT_EQ(popup->RefuseButtonClicked.ListenerCount(), 0u);
    EXPECT_EQ(bike.CurrentState(), BikeStateKey::Idle) << "a refill leaves the bike idling";
}

// A frame adds 0.05 x 0.25 = 0.0125, so 1.2 is met around frame 16 of the 20. Rounding may let one
// more step through, which the upper bound allows for.
TEST_F(BikeEngineTest, HoldingTheThrottleZoomsThePictureAndReleasingEasesItBack) {
    BikeController& bike = Ride();
    StartEngine(bike);
    Throttle(bike).OnPointerDown(finger0);
    Step(20);  // 5 s of throttle: 1 + 0.05 per second, until 1.2
    const float zoom = bike.BikeTransform()->localScale().x;
    EXPECT_GE(zoom, 1.2f);
    EXPECT_LT(zoom, 1.2f + 0.0125f + 1e-5f);
    Throttle(bike).OnPointerUp(finger0);
    Step(5);
    EXPECT_FLOAT_EQ(bike.BikeTransform()->localScale().x, 1.f);
}

// The handle grows only when there are controls to hide: with the list emptied, `HideUI` leaves
// its scale at 1.
TEST_F(BikeEngineTest, HidingTheControlsEnlargesTheHandleUntilShown) {
    BikeController& bike = Ride();
    bike.HideUI();
    EXPECT_FALSE(bike._fuelBarPanel.Get()->activeSelf());
    for (const auto& control : bike._controllerButtons) EXPECT_FALSE(control.Get()->activeSelf());
    EXPECT_FLOAT_EQ(bike._bikeHandleImage.Get()->transform().LocalScale().x, 1.2f);
    bike.ShowUI();
    EXPECT_TRUE(bike._fuelBarPanel.Get()->activeSelf());
    EXPECT_FLOAT_EQ(bike._bikeHandleImage.Get()->transform().LocalScale().x, 1.f);
    // With no controls listed, only the fuel panel hides.
    bike._controllerButtons.clear();
    bike.HideUI();
    EXPECT_FLOAT_EQ(bike._bikeHandleImage.Get()->transform().LocalScale().x, 1.f);
}
