/*
 * Walks the player through the car's controls by listening to one event at a time. StartTutorial
 * begins the first step unless the record says the tutorial is done; each event then reaches
 * Advance, which closes its step and begins the next, and the last step saves the completion. The
 * current step is the only progress kept, and EventOf and HandOf translate it into the control to
 * hear and the hand to show.
 */
#include "0_Game/Scripts/Gameplay/Car/CarSimulatorTutorialController.h"

#include "2_Toolkit/Database/DataManager.h"

namespace {

// Passes a missing button on as a null event, which Listen skips.
engine::Event<>* ClickOf(const engine::Ref<engine::Button>& button) {
    engine::Button* b = button.Get();
    return b ? &b->onClick : nullptr;
}

void SetShown(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

void CarSimulatorTutorialController::StartTutorial() {
    // A drive that left the tutorial half done does not leave its step listening.
    if (_step != Step::None) {
        // Listener and hand are both found from _step, so they must be cleared before it is reset.
        Listen(_step, false);
        SetShown(HandOf(_step), false);
        _step = Step::None;
    }
    // Tested after the clean-up above, so leftovers of an earlier drive go away even when the
    // tutorial is already complete.
    if (DataManager::Instance().GameData().IsCompleteTutorialCar) return;
    SetShown(_backButton.Get(), false);
    Begin(Step::StartEngine);
}

// Every control is reduced to the same parameterless event type, which lets Listen treat a pedal,
// a button and the stop state alike.
engine::Event<>* CarSimulatorTutorialController::EventOf(Step step) const {
    switch (step) {
        case Step::None: return nullptr;
        case Step::StartEngine: {
            CarStopState* stop = _carStopState.Get();
            return stop ? &stop->OnStartEngine : nullptr;
        }
        case Step::Accelerator: {
            CarAccelerator* pedal = _accelerator.Get();
            return pedal ? &pedal->OnStep : nullptr;
        }
        case Step::Brake: return ClickOf(_brakeButton);
        case Step::LeftIndicator: return ClickOf(_leftIndicator);
        case Step::RightIndicator: return ClickOf(_rightIndicator);
        case Step::Warning: return ClickOf(_warningButton);
        case Step::Police: return ClickOf(_policeButton);
        case Step::Airbag: return ClickOf(_airbagButton);
        case Step::Light: return ClickOf(_lightButton);
    }
    return nullptr;
}

engine::GameObject* CarSimulatorTutorialController::HandOf(Step step) const {
    switch (step) {
        case Step::None:
        // Null is a normal answer here, and SetShown ignores it.
        case Step::StartEngine: return nullptr;  // the engine-off state's own key hand
        case Step::Accelerator: return _accelerateTutorialHand.Get();
        case Step::Brake: return _brakeTutorialHand.Get();
        case Step::LeftIndicator: return _leftIndicatorTutorialHand.Get();
        case Step::RightIndicator: return _rightIndicatorTutorialHand.Get();
        case Step::Warning: return _warningButtonTutorialHand.Get();
        case Step::Police: return _policeButtonTutorialHand.Get();
        case Step::Airbag: return _airbagButtonTutorialHand.Get();
        case Step::Light: return _lightButtonTutorialHand.Get();
    }
    return nullptr;
}

void CarSimulatorTutorialController::Listen(Step step, bool on) {
    engine::Event<>* event = EventOf(step);
    if (!event) return;
    using Self = CarSimulatorTutorialController;
    // Adding and removing share this one table, so a removal names exactly the handler that was
    // added. A new step needs an entry here as well as in EventOf and HandOf.
    void (Self::*handler)() = nullptr;
    switch (step) {
        case Step::None: return;
        case Step::StartEngine: handler = &Self::OnCompleteTutorialStartEngine; break;
        case Step::Accelerator: handler = &Self::OnCompleteAcceleratorTutorial; break;
        case Step::Brake: handler = &Self::OnCompleteBrakeTutorial; break;
        case Step::LeftIndicator: handler = &Self::OnCompleteLeftIndicatorTutorial; break;
        case Step::RightIndicator: handler = &Self::OnCompleteRightIndicatorTutorial; break;
        case Step::Warning: handler = &Self::OnCompleteOnWarningTutorial; break;
        case Step::Police: handler = &Self::OnCompleteTutorialPolice; break;
        case Step::Airbag: handler = &Self::OnCompleteTutorialAirBag; break;
        case Step::Light: handler = &Self::OnCompleteTutorialLight; break;
    }
    if (on)
        event->AddListener(this, handler);
    else
        event->RemoveListener(this, handler);
}

void CarSimulatorTutorialController::Begin(Step step) {
    // Set before listening, because Advance reads _step to know which step has just ended.
    _step = step;
    Listen(step, true);
    SetShown(HandOf(step), true);
}

void CarSimulatorTutorialController::Advance() {
    const Step done = _step;
    // Light is excluded because no step follows it: adding one would give a value outside the
    // enum. It finishes in OnCompleteTutorialLight.
    if (done == Step::None || done == Step::Light) return;
    // The old listener goes first, so using the same control again later does not advance the
    // tutorial a second time.
    Listen(done, false);
    SetShown(HandOf(done), false);
    // Relies on the enum values being consecutive and in tutorial order: Accelerator is 2, so the
    // next is 3, Brake. Reordering the enum reorders the tutorial.
    Begin(static_cast<Step>(static_cast<int>(done) + 1));
}

void CarSimulatorTutorialController::OnCompleteTutorialLight() {
    Listen(Step::Light, false);
    SetShown(HandOf(Step::Light), false);
    // Back to None, so a later StartTutorial finds no step to clean up.
    _step = Step::None;
    DataManager::Instance().OnCompleteCarSimulatorTutorial();
    // Reverses the hiding in StartTutorial; no earlier step brings the back button back.
    SetShown(_backButton.Get(), true);
}
