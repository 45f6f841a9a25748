/*
 * Keeps the controller reference that the states share and provides their common slowing step.
 */
#include "0_Game/Scripts/Gameplay/Car/States/CarState.h"

#include "0_Game/Scripts/Gameplay/Car/CarController.h"

void CarState::Init(CarController* controller) { _controller = controller; }

CarController* CarState::Controller() const { return _controller.Get(); }

void CarState::UpdateSpeed(float& currentSpeed, float accelerateRate, float deltaTime) {
    // With speed 0.05 and a step of 0.1 the result is -0.05, and the check then blocks further
    // steps.
    if (currentSpeed >= 0.f) currentSpeed -= accelerateRate * deltaTime;
}
