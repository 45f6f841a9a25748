/*
 * Converts between local and world space by recursing up the parent chain. Nothing is cached, so
 * children follow a moved parent without being updated, and each world read costs more the deeper
 * the object sits.
 */
#include "engine/core/transform.h"

#include "engine/core/game_object.h"

namespace engine {
namespace {

// A zero scale flattens its axis and has no inverse; 0 keeps infinities and NaN out of the result.
float SafeInverse(float v) { return v == 0.f ? 0.f : 1.f / v; }

Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

}  // namespace

Transform* Transform::Parent() const {
    GameObject* p = owner_.Parent();
    return p ? &p->transform() : nullptr;
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    // Scale, then rotate, then translate: local (1,0,0) with scale 2, no rotation and position
    // (5,0,0) gives (7,0,0) in the parent's space.
    Vector3 p = localRotation_ * Scale(local, localScale_) + localPosition_;
    const Transform* parent = Parent();
    return parent ? parent->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    const Transform* parent = Parent();
    // Ancestors are undone first, then this transform's own steps in reverse: 7 - 5 = 2, and 2 *
    // 1/2 = 1.
    Vector3 p = parent ? parent->InverseTransformPoint(world) : world;
    Vector3 unrotated = localRotation_.Inverse() * (p - localPosition_);
    return {unrotated.x * SafeInverse(localScale_.x), unrotated.y * SafeInverse(localScale_.y),
            unrotated.z * SafeInverse(localScale_.z)};
}

Vector3 Transform::Position() const {
    const Transform* parent = Parent();
    return parent ? parent->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vector3& world) {
    const Transform* parent = Parent();
    localPosition_ = parent ? parent->InverseTransformPoint(world) : world;
}

Quaternion Transform::Rotation() const {
    const Transform* parent = Parent();
    return parent ? parent->Rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const Quaternion& world) {
    const Transform* parent = Parent();
    // World is parent * local, so the parent's inverse must multiply from the left.
    localRotation_ = (parent ? parent->Rotation().Inverse() * world : world).Normalized();
}

Vector3 Transform::LossyScale() const {
    const Transform* parent = Parent();
    return parent ? Scale(parent->LossyScale(), localScale_) : localScale_;
}

void Transform::Rotate(const Vector3& eulerDegrees) {
    // Multiplying on the right turns about the object's own axes; normalising stops rounding error
    // from building up over repeated calls.
    localRotation_ = (localRotation_ * Quaternion::Euler(eulerDegrees)).Normalized();
}

}  // namespace engine
