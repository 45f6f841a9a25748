/*
 * Leads a new player through the controls as a chain of steps. Each step hooks a listener to its
 * control and shows a hand; the listener unhooks itself, hides the hand and opens the next step,
 * so one step is live at a time and using a control before its turn does not count. The last step,
 * or the ride's end through BikeController::OnExit, marks the saved game data.
 */
#include "0_Game/Scripts/Gameplay/Bike/BikeTutorial.h"

#include "0_Game/Scripts/Gameplay/Bike/BikeThrottle.h"
#include "2_Toolkit/Database/DataManager.h"
#include "engine/core/game_object.h"

namespace {

void SetShown(const engine::Ref<engine::GameObject>& hand, bool shown) {
    if (engine::GameObject* object = hand.Get()) object->SetActive(shown);
}

}  // namespace

bool BikeTutorial::IsCompleteTutorial() const { return DataManager::Instance().GameData().IsCompleteTutorial; }

void BikeTutorial::StartTutorial() {
    if (!IsCompleteTutorial()) TutorialStartEngine();
}

void BikeTutorial::CompleteTutorial() {
    // The ride's end calls this as well, so a tutorial already finished at the brake step is not
    // saved a second time.
    if (IsCompleteTutorial()) return;
    DataManager& data = DataManager::Instance();
    data.GameData().IsCompleteTutorial = true;
    data.Save();
}

void BikeTutorial::TutorialStartEngine() {
    if (engine::Button* button = _startEngineButton.Get())
        button->onClick.AddListener(this, &BikeTutorial::OnStartEngineButtonClick);
    SetShown(_startEngineTutorialHand, true);
}

void BikeTutorial::OnStartEngineButtonClick() {
    SetShown(_startEngineTutorialHand, false);
    // Unhooked here so that later presses of the start button in the same ride do not start the
    // chain again.
    if (engine::Button* button = _startEngineButton.Get())
        button->onClick.RemoveListener(this, &BikeTutorial::OnStartEngineButtonClick);
    TutorialAccelerate();
}

void BikeTutorial::TutorialAccelerate() {
    // StartTwist comes when the grip is touched, so a short tap passes this step; the throttle
    // need not be held.
    if (BikeThrottle* throttle = _throttle.Get()) throttle->StartTwist.AddListener(this, &BikeTutorial::OnAccelerate);
    SetShown(_accelerateTutorialHand, true);
}

void BikeTutorial::OnAccelerate() {
    if (BikeThrottle* throttle = _throttle.Get()) throttle->StartTwist.RemoveListener(this, &BikeTutorial::OnAccelerate);
    SetShown(_accelerateTutorialHand, false);
    TutorialHorn();
}

void BikeTutorial::TutorialHorn() {
    if (engine::Button* button = _hornButton.Get()) button->onClick.AddListener(this, &BikeTutorial::OnHornButtonClick);
    SetShown(_hornTutorialHand, true);
}

void BikeTutorial::OnHornButtonClick() {
    if (engine::Button* button = _hornButton.Get())
        button->onClick.RemoveListener(this, &BikeTutorial::OnHornButtonClick);
    SetShown(_hornTutorialHand, false);
    TutorialLight();
}

void BikeTutorial::TutorialLight() {
    if (engine::Button* button = _lightButton.Get()) button->onClick.AddListener(this, &BikeTutorial::OnLightButtonClick);
    SetShown(_lightTutorialHand, true);
}

void BikeTutorial::OnLightButtonClick() {
    if (engine::Button* button = _lightButton.Get())
        button->onClick.RemoveListener(this, &BikeTutorial::OnLightButtonClick);
    SetShown(_lightTutorialHand, false);
    TutorialBrake();
}

void BikeTutorial::TutorialBrake() {
    // This listener is the tutorial's own, so the step does not depend on an engine state
    // listening for the brake.
    if (engine::Button* button = _brakeButton.Get()) button->onClick.AddListener(this, &BikeTutorial::OnBrakeButtonClick);
    SetShown(_brakeTutorialHand, true);
}

void BikeTutorial::OnBrakeButtonClick() {
    if (engine::Button* button = _brakeButton.Get())
        button->onClick.RemoveListener(this, &BikeTutorial::OnBrakeButtonClick);
    SetShown(_brakeTutorialHand, false);
    // Once the flag is saved, StartTutorial shows nothing on later rides.
    CompleteTutorial();
}
