#pragma once

#include "engine/core/component.h"

// The car simulator's tutorial hint on the home menu: shown until that tutorial is done.
class PlayCarSimulatorTutorial : public engine::Component {
    VS_CLASS(PlayCarSimulatorTutorial)

public:
    // Makes the hint's own object active exactly while the car tutorial is not complete.
    void OnScreenShow();
};
