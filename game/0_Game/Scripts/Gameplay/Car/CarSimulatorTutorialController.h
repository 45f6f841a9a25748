#pragma once

#include "0_Game/Scripts/Gameplay/Car/States/CarAccelerator.h"
#include "0_Game/Scripts/Gameplay/Car/States/CarStopState.h"
#include "engine/core/engine.h"
#include "engine/ui/button.h"

// The first drive's tutorial: nine controls in a fixed order, a hand pointing at each, the
// back button hidden until the last one. It only listens; every tap still does its own job.
// Finishing it is saved; until then each drive starts it again from the first step.
class CarSimulatorTutorialController : public engine::Component {
    VS_CLASS(CarSimulatorTutorialController)

public:
    // The steps in order; None before the tutorial starts and after it ends.
    enum class Step { None = 0, StartEngine, Accelerator, Brake, LeftIndicator, RightIndicator, Warning, Police,
                      Airbag, Light };

    engine::Ref<CarStopState> _carStopState;
    engine::Ref<engine::GameObject> _backButton;
    engine::Ref<CarAccelerator> _accelerator;
    engine::Ref<engine::GameObject> _accelerateTutorialHand;
    engine::Ref<engine::Button> _brakeButton;
    engine::Ref<engine::GameObject> _brakeTutorialHand;
    engine::Ref<engine::Button> _leftIndicator;
    engine::Ref<engine::GameObject> _leftIndicatorTutorialHand;
    engine::Ref<engine::Button> _rightIndicator;
    engine::Ref<engine::GameObject> _rightIndicatorTutorialHand;
    engine::Ref<engine::Button> _warningButton;
    engine::Ref<engine::GameObject> _warningButtonTutorialHand;
    engine::Ref<engine::Button> _policeButton;
    engine::Ref<engine::GameObject> _policeButtonTutorialHand;
    engine::Ref<engine::Button> _airbagButton;
    engine::Ref<engine::GameObject> _airbagButtonTutorialHand;
    engine::Ref<engine::Button> _lightButton;
    engine::Ref<engine::GameObject> _lightButtonTutorialHand;

    void StartTutorial();
    Step CurrentStep() const { return _step; }

private:
    // The step's event and hand.
    engine::Event<>* EventOf(Step step) const;
    engine::GameObject* HandOf(Step step) const;
    void Begin(Step step);
    // Ends the running step (listener off, hand hidden) and begins the next one.
    void Advance();

    void OnCompleteTutorialStartEngine() { Advance(); }
    void OnCompleteAcceleratorTutorial() { Advance(); }
    void OnCompleteBrakeTutorial() { Advance(); }
    void OnCompleteLeftIndicatorTutorial() { Advance(); }
    void OnCompleteRightIndicatorTutorial() { Advance(); }
    void OnCompleteOnWarningTutorial() { Advance(); }
    void OnCompleteTutorialPolice() { Advance(); }
    void OnCompleteTutorialAirBag() { Advance(); }
    void OnCompleteTutorialLight();

    void Listen(Step step, bool on);

    Step _step = Step::None;
};
