/*
 * Loads the gameplay scene on top of the start-up world and gives car tests short ways to start a
 * drive, touch controls and read what followed. Screen() is the root: the car is reached through
 * it, and the tutorial and the parts through the car. Touches go through the simulated input by
 * paths below the screen's key. Sounds and vibrations are read from the shared list of seen
 * events, so a test takes Mark() before the action and passes it to the readers afterwards.
 */
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "0_Game/Scripts/Gameplay/Car/CarController.h"
#include "0_Game/Scripts/Gameplay/Car/CarSimulatorTutorialController.h"
#include "0_Game/Scripts/Views/CarSimMode/CarSimGameplayScreen/CarSimGameplayScreen.h"
#include "2_Toolkit/Database/DataManager.h"
#include "2_Toolkit/UI/UIManager.h"
#include "Scenes/GameScenes.h"
#include "Scenes/StartupWorld.h"
#include "engine/ui/rect_transform.h"

// The "Gameplay" scene of the real game, with the car screen ready to drive.
struct CarWorld : StartupWorld {
    static constexpr const char* kScreen = "CarSimGameplayScreen";

    // The tutorial flag is written after the load but before the frame, so code running in that
    // frame sees it. Pass firstFrame as false to act before that frame. The load is checked with
    // EXPECT because gtest's fatal assertions cannot be used in a constructor.
    explicit CarWorld(bool tutorialDone = true, bool firstFrame = true) {
        EXPECT_TRUE(engine.scenes().LoadSceneImmediate(GameScenes::kGameplay));
        DataManager::Instance().GameData().IsCompleteTutorialCar = tutorialDone;
        if (firstFrame) Frames(1);
    }

    CarSimGameplayScreen& Screen() { return *UIManager::Instance().GetScreen<CarSimGameplayScreen>(); }
    CarController& Car() { return *Screen()._carController.Get(); }
    CarSimulatorTutorialController& Tutorial() { return *Car()._tutorial.Get(); }
    template <class T>
    T& Part() {
        // The first part in list order that is a T or derives from it wins.
        for (const auto& p : Car()._parts)
            if (auto* t = dynamic_cast<T*>(p.Get())) return *t;
        throw std::runtime_error("no such part");
    }
    // Stop is also the answer when there is no current state; HasState() tells the two apart.
    CarStateName State() { return Car().CurrentState() ? Car().CurrentState()->StateName() : CarStateName::Stop; }
    bool HasState() { return Car().CurrentState() != nullptr; }

    // A failed ASSERT returns from this helper only, so the calling test carries on. The same
    // holds for StartEngine(), Tap() and Press().
    void Drive(CarType type = CarType::Camaro) {
        ASSERT_TRUE(CarSimGameplayScreen::StartDrive(type));
        Frames(1);
    }
    // Engine on, pedal and brake free.
    void StartEngine() {
        Tap("Key");
        ASSERT_EQ(State(), CarStateName::Idle);
    }
    std::string Path(const std::string& child) const { return std::string(kScreen) + "/" + child; }
    void Tap(const std::string& child, int finger = 0) { ASSERT_TRUE(input.Tap(Path(child), finger)) << child; }
    void Press(const std::string& child, int finger = 0) { ASSERT_TRUE(input.Press(Path(child), finger)) << child; }
    engine::GameObject* Find(const std::string& child) { return input.Find(Path(child)); }
    bool Shown(const std::string& child) {
        engine::GameObject* o = Find(child);
        return o && o->activeInHierarchy();
    }
    void Step(float dt, int frames = 1) { engine.RunFrames(frames, dt); }

    // What was seen since `mark`: e.g. the clips started.
    std::size_t Mark() const { return seen.size(); }
    // Gives one entry per matching event, an empty string where the field is null or absent, so
    // the size is also the count. Values are dumped as JSON, so text keeps its quotes until
    // Strip() removes them.
    std::vector<std::string> Since(std::size_t mark, const std::string& kind, const char* field = "clip") const {
        std::vector<std::string> out;
        for (std::size_t i = mark; i < seen.size(); ++i)
            if (seen[i].kind == kind)
                out.push_back(field && seen[i].fields.contains(field) ? seen[i].fields[field].dump() : std::string());
        return out;
    }
    std::vector<std::string> Started(std::size_t mark) const { return Strip(Since(mark, "sound_started")); }
    std::vector<std::string> Stopped(std::size_t mark) const { return Strip(Since(mark, "sound_stopped")); }
    int Pulses(std::size_t mark) const { return static_cast<int>(Since(mark, "vibration", nullptr).size()); }

    static std::vector<std::string> Strip(std::vector<std::string> names) {
        // A quoted "horn" has six characters and keeps the middle four; values that do not open
        // with a quote stay as they are.
        for (auto& n : names)
            if (n.size() >= 2 && n.front() == '"') n = n.substr(1, n.size() - 2);
        return names;
    }
    // The turn about the screen normal, in (-180, 180].
    static float Normalised(float degrees) {
        // fmod keeps the sign, so both ends need folding: 270 becomes -90, and -180 becomes 180.
        degrees = std::fmod(degrees, 360.f);
        if (degrees > 180.f) degrees -= 360.f;
        if (degrees <= -180.f) degrees += 360.f;
        return degrees;
    }
    // A missing object reads as 0, the same as one that has not turned.
    static float Angle(engine::GameObject* o) {
        return o ? Normalised(o->GetComponent<engine::RectTransform>()->rotationZ()) : 0.f;
    }
};
