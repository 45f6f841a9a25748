/*
 * Captures a camera's pose and lens as a CameraView and projects camera-axes points to frame
 * pixels with a perspective divide.
 */
#include "engine/presenter/camera_view.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"

namespace engine {

CameraView CameraView::Of(const Camera& camera, int frameWidth, int frameHeight) {
    CameraView view;
    const Transform& t = camera.gameObject().transform();
    view.position = t.Position();
    view.rotation = t.Rotation().Normalized();
    view.inverseRotation = view.rotation.Inverse();
    const float halfFov = camera.fieldOfView() * 0.5f * Mathf::Deg2Rad;
    // With a 60 degree field of view and a frame 1080 pixels high this is 540 / tan(30 degrees),
    // about 935 pixels.
    view.focal = static_cast<float>(frameHeight) * 0.5f / std::tan(halfFov);
    view.centerX = static_cast<float>(frameWidth) * 0.5f;
    view.centerY = static_cast<float>(frameHeight) * 0.5f;
    view.nearClip = camera.nearClipPlane();
    view.farClip = camera.farClipPlane();
    return view;
}

bool CameraView::Project(const Vector3& c, Vector2& out) const {
    // Written as negated comparisons so that a NaN depth is rejected too.
    if (!(c.z >= nearClip) || !(c.z <= farClip)) return false;
    out = {centerX + c.x / c.z * focal, centerY - c.y / c.z * focal};
    return std::isfinite(out.x) && std::isfinite(out.y);
}

}  // namespace engine
