/*
 * Validates the camera's settings and links the view to its target object.
 */
#include "engine/render/camera.h"

#include <cmath>

#include "engine/core/game_object.h"

namespace engine {

void Camera::SetFieldOfView(float degrees) {
    fieldOfView_ = std::isnan(degrees) ? 60.f : Mathf::Clamp(degrees, kMinFieldOfView, kMaxFieldOfView);
}

bool Camera::SetClipPlanes(float nearPlane, float farPlane) {
    if (!std::isfinite(nearPlane) || !std::isfinite(farPlane) || nearPlane < kMinNearClip || farPlane <= nearPlane)
        return false;
    near_ = nearPlane;
    far_ = farPlane;
    return true;
}

// A zero id means no target was set, whereas a destroyed target keeps its id but yields null.
bool Camera::TargetShown() const {
    if (!target_.Id()) return true;
    const GameObject* t = target_.Get();
    return t && t->activeInHierarchy();
}

bool Camera::LookAtTarget() {
    GameObject* t = target();
    if (!t) return false;
    const Vector3 offset = t->transform().Position() - transform().Position();
    // The squared limit means a distance of one millionth; the negated test also refuses NaN,
    // which has no direction.
    if (!(offset.SqrMagnitude() > 1e-12f)) return false;
    transform().SetRotation(Quaternion::LookRotation(offset));
    return true;
}

}  // namespace engine
