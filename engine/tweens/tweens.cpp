#include "engine/tweens/tweens.h"

#include <cmath>
#include <memory>

#include "engine/core/engine.h"

namespace engine {
namespace {

using tween_detail::PropertyDriver;

// Angles read back from a rotation come in [0, 360); a tween starts from the equivalent
// in (-180, 180] so that "to 0" from a hair below 360 does not spin a whole turn.
Vector3 SignedAngles(Vector3 e) {
    return {Mathf::DeltaAngle(0.f, e.x), Mathf::DeltaAngle(0.f, e.y), Mathf::DeltaAngle(0.f, e.z)};
}

struct PositionAccess {
    static Vector3 Get(const GameObject& o) { return o.transform().Position(); }
    static void Set(GameObject& o, Vector3 v) { o.transform().SetPosition(v); }
};
struct LocalPositionAccess {
    static Vector3 Get(const GameObject& o) { return o.transform().LocalPosition(); }
    static void Set(GameObject& o, Vector3 v) { o.transform().SetLocalPosition(v); }
};
struct LocalScaleAccess {
    static Vector3 Get(const GameObject& o) { return o.transform().LocalScale(); }
    static void Set(GameObject& o, Vector3 v) { o.transform().SetLocalScale(v); }
};
struct EulerAccess {
    static Vector3 Get(const GameObject& o) { return SignedAngles(o.transform().EulerAngles()); }
    static void Set(GameObject& o, Vector3 v) { o.transform().SetEulerAngles(v); }
};
struct LocalEulerAccess {
    static Vector3 Get(const GameObject& o) { return SignedAngles(o.transform().LocalEulerAngles()); }
    static void Set(GameObject& o, Vector3 v) {
        if (v.x == 0.f && v.y == 0.f) {
            // Turning in the screen plane (spinners): the same rotation Euler gives, with one
            // sine and cosine instead of three.
            // fmod is exact, so long spins keep their precision (720: a whole turn of the half angle).
            const float z = std::fabs(v.z) < 720.f ? v.z : std::fmod(v.z, 720.f);
            const float half = z * (Mathf::Deg2Rad * 0.5f);
            o.transform().SetLocalRotation({0.f, 0.f, std::sin(half), std::cos(half)});
            return;
        }
        o.transform().SetLocalEulerAngles(v);
    }
};
struct MaterialColorAccess {
    static Color Get(const Material& m) { return m.color; }
    static void Set(Material& m, Color c) { m.color = c; }
};

// A fading oscillation of the local scale around where it started. Half swings alternate
// towards and away from `strength`; the ones away are scaled by the elasticity; the size
// falls linearly to nothing, so the end is the start value exactly.
class PunchScaleDriver final : public TweenDriver {
public:
    static constexpr int kMaxHalfSwings = 1000;

    PunchScaleDriver(GameObject* object, Vector3 strength, float duration, int vibrato, float elasticity)
        : object_(object->Id()), strength_(strength), elasticity_(Mathf::Clamp01(elasticity)) {
        const float swings = 2.f * static_cast<float>(vibrato) * duration;  // may be NaN or inf
        halfSwings_ = Mathf::Clamp(Mathf::RoundToInt(swings), 2, kMaxHalfSwings);
    }

    ObjectId Subject() const override { return object_; }
    void Capture(Object* subject, bool) override {
        if (subject) start_ = static_cast<GameObject*>(subject)->transform().LocalScale();
    }
    void Apply(Object* subject, float eased, int) override {
        auto* o = static_cast<GameObject*>(subject);
        if (!o) return;
        const float t = Mathf::Clamp01(eased);  // overshooting eases would not end at rest
        if (t <= 0.f || t >= 1.f) {
            o->transform().SetLocalScale(start_);
            return;
        }
        float wave = std::sin(Mathf::PI * static_cast<float>(halfSwings_) * t);
        if (wave < 0.f) wave *= elasticity_;
        o->transform().SetLocalScale(start_ + strength_ * ((1.f - t) * wave));
    }

private:
    ObjectId object_;
    Vector3 strength_;
    float elasticity_;
    int halfSwings_ = 2;
    Vector3 start_{};
};

template <class Access>
TweenHandle TransformTween(TweenTransform target, Vector3 to, float duration) {
    GameObject* object = target.Get();
    if (!object) return {};
    return Tweens::Manager().Start(std::make_unique<PropertyDriver<GameObject, Vector3, Access>>(object, to),
                                   duration, object);
}

}  // namespace

namespace Tweens {

TweenManager& Manager() { return Engine::Current().Service<TweenManager>(); }

TweenHandle Move(TweenTransform target, Vector3 to, float duration) {
    return TransformTween<PositionAccess>(target, to, duration);
}

TweenHandle LocalMove(TweenTransform target, Vector3 to, float duration) {
    return TransformTween<LocalPositionAccess>(target, to, duration);
}

TweenHandle Scale(TweenTransform target, float to, float duration) {
    return TransformTween<LocalScaleAccess>(target, Vector3{to, to, to}, duration);
}

TweenHandle Scale(TweenTransform target, Vector3 to, float duration) {
    return TransformTween<LocalScaleAccess>(target, to, duration);
}

TweenHandle PunchScale(TweenTransform target, Vector3 strength, float duration, int vibrato, float elasticity) {
    GameObject* object = target.Get();
    if (!object) return {};
    return Manager().Start(std::make_unique<PunchScaleDriver>(object, strength, duration, vibrato, elasticity),
                           duration, object);
}

TweenHandle Rotate(TweenTransform target, Vector3 toEuler, float duration) {
    return TransformTween<EulerAccess>(target, toEuler, duration);
}

TweenHandle LocalRotate(TweenTransform target, Vector3 toEuler, float duration) {
    return TransformTween<LocalEulerAccess>(target, toEuler, duration);
}

TweenHandle ColorTo(Material* material, Color to, float duration) {
    if (!material || !material->Exists()) return {};
    return Manager().Start(std::make_unique<PropertyDriver<Material, Color, MaterialColorAccess>>(material, to),
                           duration, material);
}

TweenHandle To(int from, int to, float duration, std::function<void(int)> onValue) {
    return Manager().Start(std::make_unique<tween_detail::IntCounterDriver>(from, to, std::move(onValue)), duration);
}

TweenHandle To(float from, float to, float duration, std::function<void(float)> onValue) {
    return Manager().Start(std::make_unique<tween_detail::FromToDriver<float>>(from, to, std::move(onValue)),
                           duration);
}

TweenHandle DelayedCall(TweenTarget owner, float seconds, std::function<void()> fn, bool ignoreTimeScale) {
    return Manager().DelayedCall(owner, seconds, std::move(fn), ignoreTimeScale);
}

int Kill(TweenTarget target, bool complete) { return Manager().KillTweensOf(target, complete); }

int KillAll(bool complete) { return Manager().KillAll(complete); }

bool IsTweening(TweenTarget target) { return Manager().IsTweening(target); }

}  // namespace Tweens
}  // namespace engine
