#pragma once

#include <concepts>
#include <cstddef>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace engine {

// The object a tween belongs to, held weakly by id. It is the key of kill-by-target and the
// tween's liveness: once it is destroyed the tween stops without touching anything.
// A Transform is not an object of its own, so it stands for its GameObject: tweens started on
// a transform and on its game object are one target. A RectTransform (the interface form of
// the transform) stands for its GameObject too. Other components and materials are their own.
class TweenTarget {
public:
    TweenTarget() = default;
    TweenTarget(std::nullptr_t) {}
    TweenTarget(const Object* object) : id_(KeyOf(object)) {}
    TweenTarget(const Object& object) : id_(KeyOf(&object)) {}
    TweenTarget(const Transform* transform) : id_(transform ? transform->gameObject().Id() : ObjectId{}) {}
    TweenTarget(const Transform& transform) : id_(transform.gameObject().Id()) {}
    template <std::derived_from<Object> T>
    TweenTarget(const std::shared_ptr<T>& object) : TweenTarget(static_cast<const Object*>(object.get())) {}
    template <std::derived_from<Object> T>
    TweenTarget(const Ref<T>& ref) : id_(ref.Get() ? KeyOf(ref.Get()) : ref.Id()) {}

    ObjectId Id() const { return id_; }
    // True when there is no target at all.
    bool IsNone() const { return !id_; }
    // No target counts as alive; a target that was destroyed does not.
    bool IsAlive() const { return !id_ || Object::Resolve(id_) != nullptr; }

private:
    static ObjectId KeyOf(const Object* object);

    ObjectId id_;
};

}  // namespace engine
