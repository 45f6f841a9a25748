#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

// A perspective view of the 3D scene from its object's transform (looking along its forward
// axis). State only until a presenter draws it.
class Camera final : public Component {
    VS_CLASS(Camera)

public:
    static constexpr float kMinFieldOfView = 1.f;
    static constexpr float kMaxFieldOfView = 179.f;
    static constexpr float kMinNearClip = 0.001f;

    // Vertical field of view in degrees, kept within [1, 179] (NaN gives 60).
    float fieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees);

    // Colour behind everything drawn.
    Color backgroundColor = Color{0.19f, 0.3f, 0.47f, 1.f};
    // Order among cameras: lower draws first.
    float depth = 0.f;

    float nearClipPlane() const { return near_; }
    float farClipPlane() const { return far_; }
    // Keeps 0 < near < far; an invalid pair is refused (false).
    bool SetClipPlanes(float nearPlane, float farPlane);

    // The object the view centres on (the garage's turntable); null once it is destroyed.
    GameObject* target() const { return target_.Get(); }
    void SetTarget(GameObject* target) { target_ = target; }
    // False when the camera was given a target that is now inactive or destroyed: such a
    // camera draws nothing, not even its background (the garage's camera while the garage
    // is switched off). A camera without a target always draws.
    bool TargetShown() const;
    // Turns the camera's object to face the target; false when there is no target or it
    // sits at the camera's own position.
    bool LookAtTarget();

private:
    float fieldOfView_ = 60.f;
    float near_ = 0.3f;
    float far_ = 1000.f;
    Ref<GameObject> target_;
};

}  // namespace engine
