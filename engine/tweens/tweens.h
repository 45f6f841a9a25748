#pragma once

#include <concepts>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/render/material.h"
#include "engine/tweens/tween_driver.h"
#include "engine/tweens/tween_handle.h"
#include "engine/tweens/tween_manager.h"
#include "engine/tweens/tween_target.h"

namespace engine {

// The scene object whose Transform a tween moves, named by the transform, the game object or
// any of its components (a RectTransform included). Null gives no tween: an empty handle.
class TweenTransform {
public:
    TweenTransform(Transform& transform) : object_(&transform.gameObject()) {}
    TweenTransform(Transform* transform) : object_(transform ? &transform->gameObject() : nullptr) {}
    TweenTransform(GameObject& object) : object_(&object) {}
    TweenTransform(GameObject* object) : object_(object) {}
    TweenTransform(const Component& component) : object_(&component.gameObject()) {}
    TweenTransform(const Component* component) : object_(component ? &component->gameObject() : nullptr) {}

    // Null when none was given or it has been destroyed.
    GameObject* Get() const { return object_ && object_->Exists() ? object_ : nullptr; }

private:
    GameObject* object_;
};

// Values the getter/setter tweens animate.
template <class V>
concept TweenValue = std::same_as<V, float> || std::same_as<V, Vector2> || std::same_as<V, Vector3> ||
                     std::same_as<V, Color>;

// The game's entry points to the tween library; each starts a tween in the running engine's
// TweenManager and returns its handle for chaining settings. Every tween plays once over
// `duration` seconds of scaled time with kDefaultEase unless set otherwise. Transform tweens
// are keyed by their game object (Kill(transform) and Kill(gameObject) are the same).
namespace Tweens {

TweenManager& Manager();

// Positions: world and local.
TweenHandle Move(TweenTransform target, Vector3 to, float duration);
TweenHandle LocalMove(TweenTransform target, Vector3 to, float duration);
// Local scale, uniform or per axis.
TweenHandle Scale(TweenTransform target, float to, float duration);
TweenHandle Scale(TweenTransform target, Vector3 to, float duration);
// Shakes the local scale towards `strength` and back, fading out, and ends exactly on the
// scale it started from. vibrato: full swings per second (at least one half swing each way);
// elasticity in [0, 1]: how far the swings go past the start on the opposite side.
TweenHandle PunchScale(TweenTransform target, Vector3 strength, float duration, int vibrato = 10,
                       float elasticity = 1.f);
// Euler angles in degrees (world / local), interpolated number by number from the current
// angles (read in (-180, 180]) to the given ones: 360 turns a full circle, and incremental
// loops keep turning.
TweenHandle Rotate(TweenTransform target, Vector3 toEuler, float duration);
TweenHandle LocalRotate(TweenTransform target, Vector3 toEuler, float duration);
// A material's main colour (shared by every renderer using the material).
TweenHandle ColorTo(Material* material, Color to, float duration);
inline TweenHandle ColorTo(const MaterialPtr& material, Color to, float duration) {
    return ColorTo(material.get(), to, duration);
}

// Virtual tweens: a value running between two ends, handed to `onValue` at each update.
// The integer counter rounds to the nearest whole number.
TweenHandle To(int from, int to, float duration, std::function<void(int)> onValue);
TweenHandle To(float from, float to, float duration, std::function<void(float)> onValue);

// Any float, Vector2, Vector3 or Color reached through a getter and a setter. Give the
// setter's owner as the target (SetTarget/SetLink) so that it stops when the owner goes.
template <class Getter, class Setter>
    requires std::invocable<Getter&> && TweenValue<std::remove_cvref_t<std::invoke_result_t<Getter&>>>
TweenHandle To(Getter getter, Setter setter, std::remove_cvref_t<std::invoke_result_t<Getter&>> to,
               float duration) {
    using V = std::remove_cvref_t<std::invoke_result_t<Getter&>>;
    return Manager().Start(std::make_unique<tween_detail::GetterSetterDriver<V>>(
                               std::function<V()>(std::move(getter)), std::function<void(V)>(std::move(setter)), to),
                           duration);
}

// Runs `fn` after `seconds` of scaled time (real time with ignoreTimeScale). With SetLoops it
// runs again at the end of every loop. Dropped, never run, once `owner` is destroyed; the
// owner is also its kill-by-target key.
TweenHandle DelayedCall(TweenTarget owner, float seconds, std::function<void()> fn, bool ignoreTimeScale = false);

// Kills every tween of `target` / every tween, optionally completing each first (see
// TweenHandle::Kill). Returns how many were active.
int Kill(TweenTarget target, bool complete = false);
int KillAll(bool complete = false);
bool IsTweening(TweenTarget target);

}  // namespace Tweens
}  // namespace engine
