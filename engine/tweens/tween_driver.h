#pragma once

#include <cmath>
#include <functional>
#include <utility>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

// What a tween animates. The manager owns the timing (delay, loops, ease) and tells the
// driver where to be; the driver reads and writes the animated value.
class TweenDriver {
public:
    virtual ~TweenDriver() = default;
    // The engine object whose value it sets, if any: once that is destroyed the tween stops
    // silently. Read once, when the tween is made. The manager resolves it and passes it to
    // Capture and Apply (null for drivers without one).
    virtual ObjectId Subject() const { return {}; }
    // Called once when the tween starts playing (after its delay): read the start value.
    // With `relative` the given end is an offset from that start.
    virtual void Capture(Object* /*subject*/, bool /*relative*/) {}
    // Sets the value `eased` of the way from start to end, moved on by `increments` whole
    // start-to-end steps (incremental loops).
    virtual void Apply(Object* subject, float eased, int increments) = 0;
};

namespace tween_detail {

// Arithmetic the lerping drivers need, for every value type they animate.
inline float Plus(float a, float b) { return a + b; }
inline float Minus(float a, float b) { return a - b; }
inline float Times(float a, float s) { return a * s; }
inline Vector2 Plus(Vector2 a, Vector2 b) { return a + b; }
inline Vector2 Minus(Vector2 a, Vector2 b) { return a - b; }
inline Vector2 Times(Vector2 a, float s) { return a * s; }
inline Vector3 Plus(Vector3 a, Vector3 b) { return a + b; }
inline Vector3 Minus(Vector3 a, Vector3 b) { return a - b; }
inline Vector3 Times(Vector3 a, float s) { return a * s; }
inline Color Plus(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
inline Color Minus(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
inline Color Times(Color a, float s) { return {a.r * s, a.g * s, a.b * s, a.a * s}; }

// Start, end and the step between them. At eased == 1 (no increments) the value is the end
// exactly, not start + delta, which may differ in the last bit.
template <class V>
struct Span {
    V start{};
    V end{};
    V delta{};

    void Set(V from, V to) {
        start = from;
        end = to;
        delta = Minus(to, from);
    }
    V At(float eased, int increments) const {
        if (increments == 0) {
            if (eased == 0.f) return start;
            if (eased == 1.f) return end;
        }
        V base = start;
        if (increments != 0) base = Plus(base, Times(delta, static_cast<float>(increments)));
        return Plus(base, Times(delta, eased));
    }
};

// A property of an engine object, the driver's subject. Access is a type with
//   static V Get(const Obj&);  static void Set(Obj&, V);
template <class Obj, class V, class Access>
class PropertyDriver final : public TweenDriver {
public:
    PropertyDriver(Obj* object, V to) : object_(object ? object->Id() : ObjectId{}), to_(to) {}

    ObjectId Subject() const override { return object_; }
    void Capture(Object* subject, bool relative) override {
        if (!subject) return;
        const V from = Access::Get(static_cast<const Obj&>(*subject));
        span_.Set(from, relative ? Plus(from, to_) : to_);
    }
    void Apply(Object* subject, float eased, int increments) override {
        if (subject) Access::Set(static_cast<Obj&>(*subject), span_.At(eased, increments));
    }

private:
    ObjectId object_;
    V to_;
    Span<V> span_;
};

// A value read and written through caller-given functions.
template <class V>
class GetterSetterDriver final : public TweenDriver {
public:
    GetterSetterDriver(std::function<V()> getter, std::function<void(V)> setter, V to)
        : getter_(std::move(getter)), setter_(std::move(setter)), to_(to) {}

    void Capture(Object*, bool relative) override {
        const V from = getter_ ? getter_() : V{};
        span_.Set(from, relative ? Plus(from, to_) : to_);
    }
    void Apply(Object*, float eased, int increments) override {
        if (setter_) setter_(span_.At(eased, increments));
    }

private:
    std::function<V()> getter_;
    std::function<void(V)> setter_;
    V to_;
    Span<V> span_;
};

// A value between two fixed ends handed to a callback each update (virtual tweens). The ends
// are given, so SetRelative does not apply.
template <class V>
class FromToDriver final : public TweenDriver {
public:
    FromToDriver(V from, V to, std::function<void(V)> onValue) : onValue_(std::move(onValue)) {
        span_.Set(from, to);
    }
    void Apply(Object*, float eased, int increments) override {
        if (onValue_) onValue_(span_.At(eased, increments));
    }

private:
    std::function<void(V)> onValue_;
    Span<V> span_;
};

// An integer counter: the value runs in floating point and is rounded to the nearest integer
// (halves to even), saturating at the int range.
class IntCounterDriver final : public TweenDriver {
public:
    IntCounterDriver(int from, int to, std::function<void(int)> onValue)
        : from_(from), to_(to), onValue_(std::move(onValue)) {}

    void Apply(Object*, float eased, int increments) override {
        if (!onValue_) return;
        const double delta = static_cast<double>(to_) - static_cast<double>(from_);
        const double v = static_cast<double>(from_) + delta * (static_cast<double>(increments) + eased);
        onValue_(RoundSaturated(v));
    }

private:
    static int RoundSaturated(double v) {
        if (std::isnan(v)) return 0;
        v = std::nearbyint(v);
        if (v >= 2147483647.0) return 2147483647;
        if (v <= -2147483648.0) return -2147483647 - 1;
        return static_cast<int>(v);
    }

    int from_;
    int to_;
    std::function<void(int)> onValue_;
};

}  // namespace tween_detail
}  // namespace engine
