#pragma once

#include "engine/core/engine.h"

class CarController;

// A gauge or control of the dashboard. The controller initialises every part once, starts
// them at each drive's start and stops them at its end; that is all it says to them.
class CarPart : public engine::Component {
public:
    virtual void Init(CarController* carController) = 0;
    virtual void OnStartSimulator() = 0;
    virtual void OnStopSimulator() = 0;
};
