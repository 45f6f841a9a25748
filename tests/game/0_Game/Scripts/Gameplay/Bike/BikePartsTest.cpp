/*
 * Checks the pieces mounted on a bike: needle, exhaust, low-fuel warning, light, horn and
 * tutorial. Some tests put a component on a bare object and set its fields or call its update by
 * hand, so only that component's own arithmetic counts; others spawn a whole bike with `Ride()`
 * and raise its buttons. `Frames(count, seconds)` sets the frame length, which timing checks
 * depend on, while `Step()` runs the 0.25 s frames of a ride.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "support/RideWorld.h"
#include "0_Game/Scripts/Gameplay/Bike/BikeTutorial.h"
#include "0_Game/Scripts/Gameplay/Bike/OutOfFuelFx.h"
#include "0_Game/Scripts/Gameplay/Bike/Parts/BikeExhaust.h"
#include "0_Game/Scripts/Gameplay/Bike/Parts/BikeLight.h"
#include "0_Game/Scripts/Gameplay/Bike/Parts/BikeNeedle.h"
#include "2_Toolkit/FlashlightController.h"
#include "engine/device/camera_devices.h"
#include "engine/device/permissions.h"
#include "engine/ui/canvas_group.h"

namespace {

class BikePartsTest : public RideTest {};

}  // namespace

// The angle is the larger of speed x rate and the bound. With -2 and -240 a speed of 150 gives
// -300, held at -240. With a positive bound the same rule acts as a floor: 60 x 2 = 120 reads 240,
// while 150 x 2 = 300 passes unchanged.
TEST_F(BikePartsTest, TheNeedleTurnsWithTheSpeedAndStopsAtItsBound) {
    struct Case {
        float perSpeed, bound, speed, angle;
    };
    const Case cases[] = {{-2.f, -240.f, 0.f, 0.f},   {-2.f, -240.f, 60.f, -120.f}, {-2.f, -240.f, 150.f, -240.f},
                          {2.f, 240.f, 60.f, 240.f},  {2.f, 240.f, 150.f, 300.f}};
    auto* needle = engine.CreateGameObject("Gauge")->AddComponent<BikeNeedle>();
    for (const Case& c : cases) {
        needle->_anglesPerSpeed = c.perSpeed;
        needle->_maxAngles = c.bound;
        EXPECT_FLOAT_EQ(needle->AngleFor(c.speed), c.angle) << c.perSpeed << " x " << c.speed;
    }
    // The shipped example bike's dial reads 0 to 120 over 240 degrees.
    BikeController& bike = Ride();
    bike.CurrentSpeed = 60.f;
    Step();
    // An engine may report -110 degrees as 250, so the difference is reduced by whole turns before
    // it is compared with zero.
    const float angle = bike._needle.Get()->_needleImage.Get()->localRotationZ();
    EXPECT_NEAR(std::remainder(angle - -110.f, 360.f), 0.f, 1e-3f)
        << angle << ": 60 less one frame of coasting (55), at -2 degrees per unit";
}

// The spark step is called by hand once per 0.1 s frame, and a spark is recognised by a new sound.
// A wait ends on the first frame that reaches it and the excess is dropped, so a 0.15 s wait takes
// two whole frames. The nine waits total 24 frames, which is why the pattern repeats from frame
// 26.
TEST_F(BikePartsTest, ExhaustSparksFollowTheBeatsAndResumeWhereTheyStopped) {
    engine::GameObject& object = *engine.CreateGameObject("Spark");
    auto* exhaust = object.AddComponent<BikeExhaust>();
    object.SetActive(false);
    std::vector<int> sparkFrames;
    for (int frame = 1; frame <= 40; ++frame) {
        Frames(1, 0.1f);
        const std::size_t before = sounds.size();
        exhaust->Update_PlaySparkFx();
        if (sounds.size() > before) {
            sparkFrames.push_back(frame);
            EXPECT_EQ(sounds.back(), "exhaust_spark");
            EXPECT_TRUE(object.activeSelf());
        }
    }
    // Waits of 0.2, 0.4, 0.2, 0.2, 0.2, 0.4, 0.2, 0.2, 0.4 s, then the list again.
    EXPECT_EQ(sparkFrames, (std::vector<int>{2, 6, 8, 10, 12, 16, 18, 20, 24, 26, 30, 32, 34, 36, 40}));
    Frames(2, 0.1f);
    EXPECT_FALSE(object.activeSelf()) << "each spark shows for 0.1 s";

    // Below top speed the wait pauses: 0.1 s into a 0.15 s wait, the next spark is one frame on.
    exhaust->_beatIndex = 0;
    exhaust->_cooldownTimer = 0.1f;
    sounds.clear();
    Frames(1, 0.1f);
    exhaust->Update_PlaySparkFx();
    EXPECT_EQ(sounds, (std::vector<std::string>{"exhaust_spark"}));
}

// Five calls of 0.5 s each would be ample time for sparks. The warning must come once, not on
// every call, since a ride at top speed runs this step each frame.
TEST_F(BikePartsTest, AnExhaustWithoutBeatsGivesNoSparksAndOneLogLine) {
    auto* exhaust = engine.CreateGameObject("Spark")->AddComponent<BikeExhaust>();
    exhaust->_beats.clear();
    log.Clear();
    for (int i = 0; i < 5; ++i) {
        Frames(1, 0.5f);
        exhaust->Update_PlaySparkFx();
    }
    EXPECT_TRUE(sounds.empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
}

// The threshold is 30 x 0.3 = 9, so 9.01 stays dark and 9 blinks. 25 frames of 0.02 s raise the
// alpha to about 0.5, with a tolerance of little more than one frame. After 55 frames (1.1 s) it
// has passed its peak at 1 and falls at 1.5 per second.
TEST_F(BikePartsTest, TheLowFuelWarningBlinksAtOrBelowThirtyPercent) {
    BikeController& bike = Ride();
    auto& warning = Part<OutOfFuelFx>(bike);
    engine::CanvasGroup& group = *warning._fxCanvasGroup.Get();
    bike.CurrentFuel = 9.01f;
    Frames(5, 0.02f);
    EXPECT_FLOAT_EQ(group.alpha(), 0.f);
    bike.CurrentFuel = 9.f;  // exactly 30 % of 30 counts as low
    Frames(25, 0.02f);
    EXPECT_NEAR(group.alpha(), 0.5f, 0.03f) << "the first rise runs at 1 per second";
    Frames(30, 0.02f);
    EXPECT_FLOAT_EQ(warning._valueChanged, -1.5f);
    bike.CurrentFuel = 30.f;
    Frames(2, 0.02f);
    EXPECT_FLOAT_EQ(group.alpha(), 0.f) << "a refuel hides it at the next physics step";
    // Before a bike is set up it reads "not low".
    auto* loose = engine.CreateGameObject("Loose")->AddComponent<OutOfFuelFx>();
    EXPECT_FALSE(loose->IsLowFuel());
}

// The permission is granted before `InitFlash`, as the torch depends on it. The third tap lights
// the torch again so that ending the ride has something to put out.
TEST_F(BikePartsTest, TheLightIsTheTorchAndGoesOutWithTheBike) {
    engine::Permissions::Instance().SetGranted("android.permission.CAMERA", true);
    FlashlightController::Instance().InitFlash();
    const auto devices = engine::CameraDevices::Instance().Devices();
    ASSERT_FALSE(devices.empty());
    BikeController& bike = Ride();
    auto& light = Part<BikeLight>(bike);
    engine::Button& button = *bike.gameObject().Find("Controls/LightButton")->GetComponent<engine::Button>();
    button.onClick.Raise();
    EXPECT_TRUE(light.gameObject().activeSelf());
    EXPECT_TRUE(devices.front()->TorchOn());
    EXPECT_EQ(sounds, (std::vector<std::string>{"click", "click"}));  // the spawn's and the light's
    button.onClick.Raise();
    EXPECT_FALSE(devices.front()->TorchOn());
    button.onClick.Raise();
    Rides().Exit();
    EXPECT_FALSE(devices.front()->TorchOn()) << "ending the ride with the light on puts the torch out";
}

// Without the camera the light's object still switches on and the tap still vibrates. The list is
// not cleared after `Ride()`, so the single 50 also shows that spawning does not vibrate.
TEST_F(BikePartsTest, TheLightStillTogglesWithoutTheCameraPermission) {
    engine::Permissions::Instance().SetGranted("android.permission.CAMERA", false);
    FlashlightController::Instance().InitFlash();
    BikeController& bike = Ride();
    bike.gameObject().Find("Controls/LightButton")->GetComponent<engine::Button>()->onClick.Raise();
    EXPECT_TRUE(Part<BikeLight>(bike).gameObject().activeSelf());
    EXPECT_EQ(pulses, (std::vector<int>{50}));
}

TEST_F(BikePartsTest, TheHornWorksWithTheEngineOff) {
    BikeController& bike = Ride();
    Clear();
    bike.gameObject().Find("Controls/HornButton")->GetComponent<engine::Button>()->onClick.Raise();
    EXPECT_EQ(sounds, (std::vector<std::string>{"horn"}));
    EXPECT_EQ(pulses, (std::vector<int>{50}));
}

// The hand moves through start, throttle, horn, light and brake. Only the control of the current
// step advances it; others keep their normal effect but do not count ahead, so the light and the
// brake must be used again after the horn.
TEST_F(BikePartsTest, TheTutorialWalksItsStepsInOrderAndSavesWhenDone) {
    BikeController& bike = Ride();
    auto& tutorial = Part<BikeTutorial>(bike);
    const auto handShown = [](const engine::Ref<engine::GameObject>& hand) { return hand.Get()->activeSelf(); };
    auto control = [&](const char* path) { return bike.gameObject().Find(path)->GetComponent<engine::Button>(); };
    EXPECT_TRUE(handShown(tutorial._startEngineTutorialHand));
    control("Controls/HornButton")->onClick.Raise();  // out of turn: nothing moves
    EXPECT_TRUE(handShown(tutorial._startEngineTutorialHand));
    StartEngine(bike);
    EXPECT_EQ(bike.CurrentState(), BikeStateKey::Idle) << "the start tap starts the engine, then moves the hand";
    EXPECT_TRUE(handShown(tutorial._accelerateTutorialHand));
    Throttle(bike).OnPointerDown(finger0);
    Throttle(bike).OnPointerUp(finger0);
    EXPECT_TRUE(handShown(tutorial._hornTutorialHand));
    control("Controls/LightButton")->onClick.Raise();
    Brake(bike);
    EXPECT_TRUE(handShown(tutorial._hornTutorialHand)) << "the light and the brake do not pass the horn step";
    control("Controls/HornButton")->onClick.Raise();
    control("Controls/LightButton")->onClick.Raise();
    EXPECT_TRUE(handShown(tutorial._brakeTutorialHand));
    EXPECT_FALSE(DataManager::Instance().GameData().IsCompleteTutorial);
    saves = 0;
    // No frame has run since the early brake, so the bike is still in its brake state and the tap
    // goes to that state's button.
    Click(Part<BikeBrakeState>(bike)._brakeButton);
    EXPECT_FALSE(handShown(tutorial._brakeTutorialHand));
    EXPECT_TRUE(DataManager::Instance().GameData().IsCompleteTutorial);
    EXPECT_EQ(saves, 1);
    EXPECT_NE(prefs.GetString("GAME_DATA", "").find("\"IsCompleteTutorial\":true"), std::string::npos);

    BikeController& next = Ride();
    EXPECT_FALSE(handShown(Part<BikeTutorial>(next)._startEngineTutorialHand)) << "the next bike has no tutorial";
}

// Leaving is enough: none of the steps was done, yet the flag is set and stored.
TEST_F(BikePartsTest, EndingTheFirstRideCompletesTheTutorial) {
    Ride();
    Rides().Exit();
    EXPECT_TRUE(DataManager::Instance().GameData().IsCompleteTutorial);
    EXPECT_NE(prefs.GetString("GAME_DATA", "").find("\"IsCompleteTutorial\":true"), std::string::npos);
}
