#pragma once

#include "2_Toolkit/Utilities/SingletonMono.h"
#include "_Game/Scripts/Car/3D/CarRotate.h"
#include "engine/core/engine.h"

// A camera orbit's settings. The game keeps the class with its values but nothing uses it.
class CamMoveAround : public SingletonMono<CamMoveAround> {
    VS_CLASS(CamMoveAround)

public:
    float _mouseSensitivity = 3.f;
    float _rotationY = 0.f;
    float _rotationX = 0.f;
    engine::Ref<engine::GameObject> _target;
    float _distanceFromTarget = 3.f;
    engine::Vector3 _currentRotation{};
    engine::Vector3 _smoothVelocity{};
    float _smoothTime = 0.2f;
    engine::Vector2 _rotationXMinMax{-40.f, 40.f};
    float mouseX = 0.f;
    float mouseY = 0.f;
    float delayTime = 2.f;
    bool startDelay = false;
    engine::Ref<CarRotate> car;
    engine::Vector2 defaulCameraRotate{};
    int UILayer = 5;
    engine::Vector3 dragOrigin{};
};
