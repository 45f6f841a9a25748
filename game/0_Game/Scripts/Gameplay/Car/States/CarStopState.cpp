/*
 * Runs the engine-off state of the car. Enter silences the start sound, puts up the hint and lock,
 * and subscribes to the key and lock clicks; Exit takes the same things down again. A key click
 * asks the controller for Idle, and Tick slows the car in the meantime. Enter and Exit have to
 * come in pairs, because each listener added by one is removed by the other.
 */
#include "0_Game/Scripts/Gameplay/Car/States/CarStopState.h"

#include "0_Game/Scripts/Gameplay/Car/CarController.h"
#include "2_Toolkit/Audio/Sounds.h"
#include "engine/core/time.h"

void CarStopState::Init(CarController* controller) { _controller = controller; }

// The hand and the lock appear and vanish together on entry and exit; either may be missing.
void CarStopState::ShowHintAndLock(bool shown) {
    if (engine::GameObject* hand = _tutorialHand.Get()) hand->SetActive(shown);
    if (engine::Button* lock = _lockButton.Get()) lock->gameObject().SetActive(shown);
}

void CarStopState::Enter() {
    ShowHintAndLock(true);
    // Cuts off a start sound that may still be playing when the engine goes off.
    if (CarController* car = Controller()) Audio().Stop(car->Config.StartEngineSound);
    if (CarKey* key = _carKey.Get()) {
        key->SetStatus(false);
        if (engine::Event<>* click = key->OnClick()) click->AddListener(this, &CarStopState::OnStartButtonClick);
    }
    if (engine::Button* lock = _lockButton.Get()) lock->onClick.AddListener(this, &CarStopState::OnClickOtherButtons);
    OnStopEngine.Raise();
}

void CarStopState::Exit() {
    ShowHintAndLock(false);
    if (CarKey* key = _carKey.Get()) {
        key->SetStatus(true);
        if (engine::Event<>* click = key->OnClick()) click->RemoveListener(this, &CarStopState::OnStartButtonClick);
    }
    if (engine::Button* lock = _lockButton.Get()) lock->onClick.RemoveListener(this, &CarStopState::OnClickOtherButtons);
    OnStartEngine.Raise();
}

void CarStopState::Tick() {
    if (CarController* car = Controller()) UpdateSpeed(car->CurrentSpeed, car->AccelerateRate, engine::Time::deltaTime());
}

void CarStopState::OnStartButtonClick() {
    CarController* car = Controller();
    // Without a controller there is no sound and no state change, so the key stays off.
    if (!car) return;
    Audio().PlaySound(car->Config.StartEngineSound);
    car->ChangeState(CarStateName::Idle);
}

// Shows the hand again in case something hid it after Enter; the engine stays off.
void CarStopState::OnClickOtherButtons() {
    if (engine::GameObject* hand = _tutorialHand.Get()) hand->SetActive(true);
}
