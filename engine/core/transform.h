#pragma once

#include "engine/core/math.h"

namespace engine {

class GameObject;

// Position, rotation and scale of a scene object relative to its parent. The hierarchy
// itself lives on GameObject; world values are computed on demand from the parent chain.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    GameObject& gameObject() const { return owner_; }

    const Vector3& LocalPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p) { localPosition_ = p; }
    const Quaternion& LocalRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q) {
        // Most callers pass unit rotations already; normalising those is wasted work per frame.
        const float sq = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
        localRotation_ = (sq > 0.99999f && sq < 1.00001f) ? q : q.Normalized();
    }
    Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(const Vector3& e) { localRotation_ = Quaternion::Euler(e); }
    const Vector3& LocalScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s) { localScale_ = s; }

    Vector3 Position() const;
    void SetPosition(const Vector3& world);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& world);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
    Vector3 LossyScale() const;

    // Adds a rotation in local space (degrees, Z then X then Y).
    void Rotate(const Vector3& eulerDegrees);

    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;

    Transform* Parent() const;

private:
    GameObject& owner_;
    Vector3 localPosition_{};
    Quaternion localRotation_ = Quaternion::Identity();
    Vector3 localScale_{1.f, 1.f, 1.f};
};

}  // namespace engine
