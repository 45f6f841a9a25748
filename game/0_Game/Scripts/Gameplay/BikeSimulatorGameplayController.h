#pragma once

#include "0_Game/Scripts/Configs/BikeConfig.h"
#include "2_Toolkit/Utilities/SingletonMono.h"
#include "engine/core/object.h"
#include "engine/tasks/task.h"

class BikeController;
class BikeSimGameplayScreen;

// Runs one bike ride at a time: starts it for a bike id, counts the money it earns (credited
// to the record in memory as it grows) and ends it back in the shop.
class BikeSimulatorGameplayController : public SingletonMono<BikeSimulatorGameplayController> {
    VS_CLASS(BikeSimulatorGameplayController)

public:
    static constexpr float kMoneyPerSecond = 20.f;
    // The earnings label punches each time the earnings grow by this much.
    static constexpr float kPunchStep = 5.f;
    // Where the ride hands the player back when it ends.
    static constexpr const char* kShopScreen = "BikeSelectScreen";
    static constexpr const char* kHomeScreen = "HomeScreen";

    engine::Ref<BikeSimGameplayScreen> _gameplayView;
    engine::Ref<BikeController> _currentBike;
    float _sessionMoneyGet = 0.f;
    float _valueGoalToScale = 0.f;

    // Starts a ride on the bike with that id: every screen hidden, music silent, the ride
    // screen shown, the bike made and set up, the record saved. An id the catalogue does not
    // hold is logged and changes nothing; a ride already running is ended first.
    void PlayBike(int bikeId);
    // Ends the ride: tutorial done, bike removed, everything asynchronous torn down, the shop
    // shown and the record saved.
    void Exit();

    float SessionMoneyGet() const { return _sessionMoneyGet; }
    // Credits the growth to the record (in memory), updates the earnings label and punches
    // it every kPunchStep.
    void SetSessionMoneyGet(float value);
    void OnBikeAccelerating();
    void OnBikeAtMaxSpeed();

    void HideBikeUI();
    void ShowBikeUI();
    // The running bike's configuration, or null between rides.
    const BikeConfig* GetCurrentBikeInfo() const;
    BikeController* CurrentBike() const;

protected:
    void Start() override;

private:
    engine::Task<> FindViewNextFrame();
    BikeSimGameplayScreen* View();
    // The bike's part of ending a ride, skipped when no bike runs.
    void EndCurrentBike();
};
