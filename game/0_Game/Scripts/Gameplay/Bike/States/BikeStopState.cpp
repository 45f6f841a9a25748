/*
 * Keeps the bike's engine off until the start button is clicked. Enter sets that button to its
 * false state and listens for the click, and Exit reverses both; without a start button they do
 * nothing. A click vibrates and requests Idle, while Tick slows a bike that is still rolling.
 */
#include "0_Game/Scripts/Gameplay/Bike/States/BikeStopState.h"

#include "0_Game/Scripts/Gameplay/Bike/BikeController.h"
#include "0_Game/Scripts/Gameplay/Bike/Parts/BikeStartButton.h"
#include "2_Toolkit/VibrateManager/VibrationManager.h"

void BikeStopState::Enter() {
    BikeStartButton* start = _startButton.Get();
    if (!start) return;
    start->ChangeState(false);
    if (engine::Button* button = start->Button()) button->onClick.AddListener(this, &BikeStopState::OnStartButtonClick);
}

void BikeStopState::Exit() {
    BikeStartButton* start = _startButton.Get();
    if (!start) return;
    start->ChangeState(true);
    if (engine::Button* button = start->Button())
        button->onClick.RemoveListener(this, &BikeStopState::OnStartButtonClick);
}

void BikeStopState::Tick() { Coast(); }

void BikeStopState::OnStartButtonClick() {
    VibrationManager::Vibrate(0.05f, 0.f);
    if (BikeController* bike = Bike()) bike->ChangeBikeState(BikeStateKey::Idle);
}
