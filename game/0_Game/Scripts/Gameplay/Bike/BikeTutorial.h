#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"

class BikeThrottle;

// The first-ride tutorial: a hand points at the start button, the throttle, the horn, the
// light and the brake in turn until each has been used once. Done when the last step is done
// or the ride ends, whichever comes first; saved at once.
class BikeTutorial : public engine::Component {
    VS_CLASS(BikeTutorial)

public:
    engine::Ref<engine::Button> _startEngineButton;
    engine::Ref<engine::Button> _brakeButton;
    engine::Ref<engine::Button> _hornButton;
    engine::Ref<engine::Button> _lightButton;
    engine::Ref<BikeThrottle> _throttle;
    engine::Ref<engine::GameObject> _startEngineTutorialHand;
    engine::Ref<engine::GameObject> _accelerateTutorialHand;
    engine::Ref<engine::GameObject> _brakeTutorialHand;
    engine::Ref<engine::GameObject> _hornTutorialHand;
    engine::Ref<engine::GameObject> _lightTutorialHand;

    // Starts the first step unless the saved record marks the tutorial done.
    void StartTutorial();
    // Marks the record and saves it, unless it is marked already.
    void CompleteTutorial();

private:
    bool IsCompleteTutorial() const;
    void TutorialStartEngine();
    void TutorialAccelerate();
    void TutorialHorn();
    void TutorialLight();
    void TutorialBrake();
    void OnStartEngineButtonClick();
    void OnAccelerate();
    void OnHornButtonClick();
    void OnLightButtonClick();
    void OnBrakeButtonClick();
};
