/*
 * These tests run the car driving screen, its refuel popup, the police and airbag overlays and the
 * driving tutorial in a full car scene. They drive it with taps, held presses and fixed time
 * steps, then compare the car's state, the visible objects and the sounds and pulses since a mark.
 * A mark is taken just before the action under test, so that earlier sounds do not count. Screens
 * are looked up through the global UI manager, so the scene has to be built before a test asks for
 * one.
 */
#include <gtest/gtest.h>

#include "0_Game/Scripts/Views/CarSimMode/AirBagScreen.h"
#include "0_Game/Scripts/Views/CarSimMode/PoliceHornSoundScreen.h"
#include "0_Game/Scripts/Views/RefuelScreen.h"
#include "2_Toolkit/UI/RateUsScreen.h"
#include "2_Toolkit/Audio/Sounds.h"
#include "Scenes/CarWorld.h"
#include "engine/ui/text.h"

namespace {

using Names = std::vector<std::string>;
using Step = CarSimulatorTutorialController::Step;

// Fetches a screen from the UI manager and dereferences it unchecked, so the scene must already
// hold a screen of that type.
template <class T>
T& ScreenOf() {
    return *UIManager::Instance().GetScreen<T>();
}

}  // namespace

TEST(CarScreen, TitledByTheCarMusicMutedForTheDriveAndBackToFull) {
    CarWorld world;
    world.Drive(CarType::LamAven);
    EXPECT_EQ(world.Find("Title")->GetComponent<engine::Text>()->text(), "LamAven");
    EXPECT_TRUE(world.Screen()._isShowing);
    // The volume is read only after 30 frames, so the test does not require the music to be silent
    // in the very frame the drive starts.
    world.Frames(30);
    EXPECT_EQ(Audio().musicVolume(), 0.f);
    world.Tap("BackButton");
    EXPECT_FALSE(world.Screen()._isShowing);
    EXPECT_FALSE(world.Car().IsSimulating());
    EXPECT_EQ(Audio().musicVolume(), 1.f);
    // Hidden already: a bike ride's CloseAllViews still puts the music back to full.
    Audio().SetMusicVolume(0.3f);
    UIManager::Instance().CloseAllViews();
    EXPECT_EQ(Audio().musicVolume(), 1.f);
}

TEST(CarScreen, AnUnknownCarStartsNoDrive) {
    CarWorld world;
    EXPECT_FALSE(CarSimGameplayScreen::StartDrive(CarType::None));
    EXPECT_FALSE(world.Screen()._isShowing);
    EXPECT_TRUE(world.log.Contains(engine::LogLevel::Error, "no car None"));
}

TEST(CarScreen, AnEmptyTankIdlesOpensTheRefuelPopupAndItsButtonRefills) {
    CarWorld world;
    world.Drive();
    world.StartEngine();
    world.Press("Accelerator");
    CarController& car = world.Car();
    // With 0.2 fuel and a use of 5 per second, a step of 0.05 s burns 0.25 and leaves -0.05. The
    // car still accelerates through that step, and the next step finds the tank dry and drops to
    // idle.
    car.CurrentFuel = 0.2f;
    car.FuelConsumption = 5.f;
    world.Step(0.05f);
    EXPECT_NEAR(car.CurrentFuel, -0.05f, 1e-5f);
    EXPECT_EQ(world.State(), CarStateName::Accelerate);
    const std::size_t mark = world.Mark();
    world.Step(0.05f);
    EXPECT_EQ(world.State(), CarStateName::Idle);
    EXPECT_EQ(world.Stopped(mark), Names{"car_speed_up"});
    EXPECT_EQ(world.Started(mark), (Names{"car_speed_down", "car_idle"}));
    auto& popup = ScreenOf<RefuelScreen>();
    EXPECT_TRUE(popup._isShowing);
    // Still dry: the pedal pressed again drops back at once and opens the popup again.
    world.input.Release();
    world.input.Press(world.Path("Accelerator"));
    world.Step(0.05f);
    EXPECT_EQ(world.State(), CarStateName::Idle);
    world.input.Release();
    ScreenOf<RateUsScreen>().Hide();  // offered over the popup at its first showing
    EXPECT_TRUE(world.input.Tap("RefuelScreen/Panel/RefuelButton"));
    EXPECT_FALSE(popup._isShowing);
    EXPECT_EQ(car.CurrentFuel, car._statsConfig->BaseFuelCapacity);
    EXPECT_EQ(world.State(), CarStateName::Idle);
    // After the drive the popup no longer refills this car.
    world.Screen().Hide();
    // A value set by hand would be overwritten if the popup were still tied to this car. The event
    // is raised directly because the popup is hidden and cannot be tapped.
    car.CurrentFuel = 1.f;
    popup.RefuseButtonClicked.Invoke();
    EXPECT_EQ(car.CurrentFuel, 1.f);
}

TEST(CarScreen, SettingsOpenOverTheRunningDrive) {
    CarWorld world;
    world.Drive();
    world.StartEngine();
    world.Tap("SettingsButton");
    world.Frames(5);
    // Opening the settings does not pause the drive: the car goes on simulating with its engine
    // idling.
    EXPECT_TRUE(world.Car().IsSimulating());
    EXPECT_EQ(world.State(), CarStateName::Idle);
}

// Opens the overlay three ways in a row and expects a single siren, then samples the lights
// halfway between two switches, away from the moments when they change.
TEST(PoliceOverlay, BlueThenRedEveryTenthOfASecondUntilClosed) {
    CarWorld world;
    world.Drive();
    auto& police = ScreenOf<PoliceHornSoundScreen>();
    auto lit = [&](const char* light) { return world.input.Find(std::string("PoliceHornSoundScreen/") + light)->activeSelf(); };
    std::size_t mark = world.Mark();
    world.Tap("PoliceButton");
    world.Tap("PoliceButton");  // under the overlay now; a second show changes nothing
    police.Show();
    EXPECT_EQ(world.Started(mark), Names{"police_siren"});
    EXPECT_EQ(world.Pulses(mark), 0);
    // Runs one frame with no time passing, so the lights can be set up without using any of the
    // first interval.
    world.engine.RunFrames(1, 0.f);
    struct Expect {
        float after;
        bool blue, red;
    };
    // The times are steps since the last check, so the samples fall at 0.05, 0.15 and 0.25 s:
    // blue, red, then blue again, with the switches at 0.1 and 0.2.
    for (const Expect& e : {Expect{0.05f, true, false}, Expect{0.1f, false, true}, Expect{0.1f, true, false}}) {
        world.Step(e.after);
        EXPECT_EQ(lit("BlueLight"), e.blue);
        EXPECT_EQ(lit("RedLight"), e.red);
    }
    mark = world.Mark();
    EXPECT_TRUE(world.input.Tap("PoliceHornSoundScreen/CloseButton"));
    EXPECT_FALSE(police._isShowing);
    EXPECT_EQ(world.Stopped(mark), Names{"police_siren"});
    EXPECT_EQ(world.Started(mark), Names{"click"});
    EXPECT_EQ(world.Pulses(mark), 1);
    EXPECT_FALSE(lit("BlueLight"));
    EXPECT_FALSE(lit("RedLight"));
    // Three more intervals pass, enough for a blinker that was still running to switch the lights
    // on again.
    world.Step(0.3f);
    EXPECT_FALSE(lit("BlueLight"));
}

TEST(AirbagOverlay, BurstsOpenAndOffersItsCloseAfterTwoAndAHalfSeconds) {
    CarWorld world;
    world.Drive();
    auto& airbag = ScreenOf<AirBagScreen>();
    auto* bag = airbag._airbag.Get();
    auto* close = &airbag._closeButton.Get()->gameObject();
    // The second round shows the overlay again without building a new scene, to prove that the
    // bag's scale and the wait for the close button start over.
    for (int showing = 0; showing < 2; ++showing) {
        SCOPED_TRACE(showing);
        std::size_t mark = world.Mark();
        if (showing == 0) {
            world.Tap("AirbagButton");
            EXPECT_EQ(world.Pulses(mark), 1);
        } else {
            airbag.Show();  // again: from the start
            EXPECT_NEAR(bag->localScale().x, 0.5f, 1e-5f);
        }
        EXPECT_EQ(world.Started(mark).back(), "glass_break");
        // The steps add up to 1.0, 2.4 and 2.6 s, so the close button must appear between the last
        // two, around the 2.5 s mark.
        world.Step(0.1f, 10);
        EXPECT_FALSE(close->activeSelf());
        world.Step(0.1f, 14);
        EXPECT_FALSE(close->activeSelf());
        world.Step(0.1f, 2);
        EXPECT_TRUE(close->activeSelf());
        EXPECT_NEAR(bag->localScale().x, 1.f, 1e-4f);
        mark = world.Mark();
        EXPECT_TRUE(world.input.Tap("AirBagScreen/CloseButton"));
        EXPECT_FALSE(airbag._isShowing);
        // Unlike the police overlay's close button, this one gives neither a click nor a pulse.
        EXPECT_EQ(world.Started(mark), Names{});
        EXPECT_EQ(world.Pulses(mark), 0);
    }
}

// Walks the whole tutorial: eight table rows lead from one step to the next, and the last tap, on
// the light, finishes it. Until then the back button stays hidden and the completion flag stays
// false.
TEST(CarTutorial, NineStepsInOrderThenSavedAndTheBackButtonReturns) {
    CarWorld world(false);
    world.Drive();
    auto& tutorial = world.Tutorial();
    EXPECT_FALSE(world.Shown("BackButton"));
    EXPECT_EQ(tutorial.CurrentStep(), Step::StartEngine);
    // A tap on a control out of turn still works but does not move the tutorial.
    world.Tap("LightButton");
    EXPECT_EQ(tutorial.CurrentStep(), Step::StartEngine);
    world.Tap("LightButton");
    struct Do {
        const char* tap;
        Step next;
        const char* hand;  // shown for the next step
    };
    const Do steps[] = {
        {"Key", Step::Accelerator, "AcceleratorHand"},
        {"Accelerator", Step::Brake, "BrakeHand"},
        {"BrakeButton", Step::LeftIndicator, "LeftIndicatorHand"},
        {"LeftSwitch", Step::RightIndicator, "RightIndicatorHand"},
        {"RightSwitch", Step::Warning, "WarningHand"},
        {"WarningButton", Step::Police, "PoliceHand"},
        {"PoliceButton", Step::Airbag, "AirbagHand"},
        {"AirbagButton", Step::Light, "LightHand"},
    };
    const char* previous = nullptr;
    for (const Do& d : steps) {
        SCOPED_TRACE(d.tap);
        world.Tap(d.tap);
        if (std::string(d.tap) == "Accelerator") {
            EXPECT_EQ(world.State(), CarStateName::Idle);  // pressed and let go
        }
        // These two taps open an overlay, which is hidden here so that the control for the next
        // step can be reached.
        if (std::string(d.tap) == "PoliceButton") ScreenOf<PoliceHornSoundScreen>().Hide();
        if (std::string(d.tap) == "AirbagButton") ScreenOf<AirBagScreen>().Hide();
        EXPECT_EQ(tutorial.CurrentStep(), d.next);
        EXPECT_TRUE(world.Shown(d.hand));
        // The first round has no earlier hand to check. From the second on, the hand of the step
        // just done must be gone.
        if (previous) {
            EXPECT_FALSE(world.Shown(previous));
        }
        EXPECT_FALSE(world.Shown("BackButton"));
        EXPECT_FALSE(DataManager::Instance().GameData().IsCompleteTutorialCar);
        previous = d.hand;
    }
    world.Tap("LightButton");
    EXPECT_EQ(tutorial.CurrentStep(), Step::None);
    EXPECT_FALSE(world.Shown("LightHand"));
    EXPECT_TRUE(world.Shown("BackButton"));
    EXPECT_TRUE(DataManager::Instance().GameData().IsCompleteTutorialCar);
    // Searches the saved text itself, which shows that the flag was written to storage and not
    // only set in memory.
    EXPECT_NE(world.prefs.GetString(DataManager::DATA_KEY, "").find("\"IsCompleteTutorialCar\":true"), std::string::npos);
    // The next drive shows only the engine-off hand at the key.
    world.Drive();
    EXPECT_EQ(tutorial.CurrentStep(), Step::None);
    EXPECT_TRUE(world.Shown("BackButton"));
}

// Leaves the tutorial at the brake step and drives again: progress within the tutorial is not
// kept, and the second drive must drop the hand and the listener of the old step.
TEST(CarTutorial, AnUnfinishedTutorialStartsAgainFromTheFirstStep) {
    CarWorld world(false);
    world.Drive();
    world.Tap("Key");
    world.Press("Accelerator");
    world.input.Release();
    EXPECT_EQ(world.Tutorial().CurrentStep(), Step::Brake);
    world.Drive();
    EXPECT_EQ(world.Tutorial().CurrentStep(), Step::StartEngine);
    EXPECT_FALSE(world.Shown("BrakeHand"));
    // This is the tap that the abandoned step was waiting for. If its listener were left over, the
    // tutorial would jump ahead from its first step.
    world.Tap("BrakeButton");  // the old step no longer listens
    EXPECT_EQ(world.Tutorial().CurrentStep(), Step::StartEngine);
}
