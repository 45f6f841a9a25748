#pragma once

#include "0_Game/Scripts/Gameplay/Car/States/CarStateName.h"
#include "engine/core/engine.h"

class CarController;

// One state of the car's engine machine. The controller enters, exits and steps it; the
// state reaches back only through the controller it was given.
class CarState : public engine::Component {
public:
    virtual CarStateName StateName() const = 0;
    virtual void Init(CarController* controller);
    virtual void Enter() = 0;
    virtual void Exit() = 0;
    // The per-frame step.
    virtual void Tick() = 0;

protected:
    // Null once the controller is gone.
    CarController* Controller() const;
    // The step both the engine-off and idle states share: the car rolls to a halt, and the
    // last step may carry the speed a little below zero, where it stays.
    static void UpdateSpeed(float& currentSpeed, float accelerateRate, float deltaTime);

    engine::Ref<CarController> _controller;
};
