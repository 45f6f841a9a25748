/*
 * Runs a bike ride from start to finish and counts its earnings. PlayBike checks the
 * configuration, ends any earlier ride, shows the ride screen and creates the bike; while it runs,
 * the OnBike calls add money frame by frame through SetSessionMoneyGet, which credits the record
 * and updates the screen. Exit removes the bike, opens the next screen and saves. The reference to
 * the current bike tells the other methods whether a ride is on.
 */
#include "0_Game/Scripts/Gameplay/BikeSimulatorGameplayController.h"

#include "0_Game/Scripts/Configs/BikeConfigCollection.h"
#include "0_Game/Scripts/GameManager/GameManager.h"
#include "0_Game/Scripts/Gameplay/Bike/BikeController.h"
#include "0_Game/Scripts/Views/BikeSimulator/GameplayView/BikeSimGameplayScreen.h"
#include "2_Toolkit/Audio/Sounds.h"
#include "2_Toolkit/Database/ConfigManager.h"
#include "2_Toolkit/Database/DataManager.h"
#include "2_Toolkit/UI/ScreenActions.h"
#include "2_Toolkit/UI/UIManager.h"
#include "2_Toolkit/VibrateManager/VibrationManager.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/platform/log.h"
#include "engine/tasks/waits.h"

void BikeSimulatorGameplayController::Start() { StartRoutine(FindViewNextFrame()); }

// By the next frame the scene's screen registry has registered its screens.
engine::Task<> BikeSimulatorGameplayController::FindViewNextFrame() {
    co_await engine::NextFrame();
    _gameplayView = UIManager::Instance().GetScreen<BikeSimGameplayScreen>();
}

BikeSimGameplayScreen* BikeSimulatorGameplayController::View() {
    // A ride started in the scene's first frame comes before the look-up above.
    if (!_gameplayView) _gameplayView = UIManager::Instance().GetScreen<BikeSimGameplayScreen>();
    return _gameplayView.Get();
}

void BikeSimulatorGameplayController::PlayBike(int bikeId) {
    const auto bikes = ConfigManager::Instance().GetConfig<BikeConfigCollection>();
    const BikeConfig* config = bikes ? bikes->GetBike(bikeId) : nullptr;
    // Checked before anything is touched, so a bad id leaves a running ride and the open screens
    // as they were.
    if (!config || !config->prefab) {
        engine::Log::Error("BikeSimulatorGameplayController: no bike with id {0}; no ride started", bikeId);
        return;
    }
    if (_currentBike) EndCurrentBike();

    UIManager::Instance().CloseAllViews();
    Audio().SetMusicVolume(0.f);
    if (BikeSimGameplayScreen* view = View()) view->Show();
    // Both counters restart together, because the punch test compares them: a reference left at 40
    // from the last ride would hold back the first punch until 45.
    _sessionMoneyGet = 0.f;
    _valueGoalToScale = 0.f;

    engine::GameObject* root = gameObject().engine().Instantiate(*config->prefab, &gameObject());
    BikeController* bike = root ? root->GetComponent<BikeController>() : nullptr;
    if (!bike) {
        // The catalogue check makes this unreachable; never ride a half-made bike.
        engine::Log::Error("BikeSimulatorGameplayController: the template of bike {0} made no bike", bikeId);
        if (root) engine::Destroy(root);
    } else {
        // Stored before Init, so code that asks for the current bike during Init already finds
        // this one.
        _currentBike = bike;
        bike->Init(*config);
    }
    DataManager::Instance().Save();
}

void BikeSimulatorGameplayController::EndCurrentBike() {
    if (BikeController* bike = _currentBike.Get()) {
        // OnExit comes before Destroy because the bike has to exist to close itself down.
        bike->OnExit();
        engine::Destroy(&bike->gameObject());
    }
    _currentBike.Reset();
    // Runs also when no bike was found, so Exit cancels pending work in either case.
    GameManager::Instance().KillAllAwaitable();
}

void BikeSimulatorGameplayController::Exit() {
    EndCurrentBike();
    PlaySound(Sounds::Click);
    VibrationManager::Vibrate(0.05f, 0.f);
    UIManager::Instance().CloseAllViews();
    // Looked up by key: the shop shows through its own Show, whatever it overrides. A scene
    // without a shop sends the player to the home menu rather than leave no screen up.
    GameScreen* next = ScreenActions::FindScreen(kShopScreen, "BikeSimulatorGameplayController");
    if (!next) next = ScreenActions::FindScreen(kHomeScreen, "BikeSimulatorGameplayController");
    if (next) next->Show();
    DataManager::Instance().Save();
}

void BikeSimulatorGameplayController::SetSessionMoneyGet(float value) {
    // Takes the new total, not an amount to add. Going from 12 to 12.4 credits 0.4, so the record
    // receives each part of the earnings once.
    const float delta = value - _sessionMoneyGet;
    _sessionMoneyGet = value;
    DataManager::Instance().GainMoney(delta);
    BikeSimGameplayScreen* view = View();
    if (view) view->LoadMoneyGetData(_sessionMoneyGet);
    // The reference moves to the actual total, not to a multiple of the step: a punch at 5.2 puts
    // the next one at 10.2 or later.
    if (_sessionMoneyGet - _valueGoalToScale >= kPunchStep) {
        _valueGoalToScale = _sessionMoneyGet;
        if (view) view->PlayGetMoneyAnim();
    }
}

void BikeSimulatorGameplayController::OnBikeAccelerating() {
    // Scaled by frame time, so the income does not depend on frame rate: a 0.02 s frame adds 0.4,
    // and one second adds 20.
    SetSessionMoneyGet(_sessionMoneyGet + engine::Time::deltaTime() * kMoneyPerSecond);
}

void BikeSimulatorGameplayController::OnBikeAtMaxSpeed() {
    // Top speed pays at the same rate as accelerating. Calling both methods in one frame would pay
    // twice.
    SetSessionMoneyGet(_sessionMoneyGet + engine::Time::deltaTime() * kMoneyPerSecond);
}

void BikeSimulatorGameplayController::HideBikeUI() {
    if (BikeController* bike = _currentBike.Get()) bike->HideUI();
}

void BikeSimulatorGameplayController::ShowBikeUI() {
    if (BikeController* bike = _currentBike.Get()) bike->ShowUI();
}

BikeController* BikeSimulatorGameplayController::CurrentBike() const { return _currentBike.Get(); }

const BikeConfig* BikeSimulatorGameplayController::GetCurrentBikeInfo() const {
    const BikeController* bike = _currentBike.Get();
    return bike ? bike->Config() : nullptr;
}
