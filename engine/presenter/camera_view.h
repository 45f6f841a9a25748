#pragma once

#include "engine/core/math.h"

namespace engine {

class Camera;

// A camera's perspective as the presenter draws it: world points to frame pixels (top-left
// origin, y down) and their depth along the view.
struct CameraView {
    Vector3 position;
    Quaternion rotation;         // the camera's world rotation
    Quaternion inverseRotation;  // world -> camera axes
    float focal = 1.f;           // pixels per unit of x / z (and y / z)
    float centerX = 0.f;
    float centerY = 0.f;
    float nearClip = 0.3f;
    float farClip = 1000.f;

    static CameraView Of(const Camera& camera, int frameWidth, int frameHeight);

    // A world point in camera axes (x right, y up, z forward).
    Vector3 ToCamera(const Vector3& world) const { return inverseRotation * (world - position); }
    // A camera-axes point to frame pixels; false when it is not in front of the near plane
    // (or past the far one).
    bool Project(const Vector3& cameraPoint, Vector2& framePixel) const;
};

}  // namespace engine
