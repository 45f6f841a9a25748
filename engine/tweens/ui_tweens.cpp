/*
 * Starts interface tweens by pairing a getter/setter struct with PropertyDriver. The public
 * functions only choose the struct and leave the liveness check and the hand-over to the manager
 * to Start. The target is passed on with its own type, so a rectangle and a graphic each get their
 * proper key.
 */
#include "engine/tweens/ui_tweens.h"

#include <memory>

#include "engine/tweens/tween_driver.h"
#include "engine/tweens/tweens.h"

namespace engine::Tweens {
namespace {

using tween_detail::PropertyDriver;

struct AnchoredPositionAccess {
    static Vector2 Get(const RectTransform& r) { return r.anchoredPosition(); }
    static void Set(RectTransform& r, Vector2 v) { r.SetAnchoredPosition(v); }
};
struct FillAmountAccess {
    static float Get(const Image& i) { return i.fillAmount(); }
    static void Set(Image& i, float v) { i.SetFillAmount(v); }
};
struct GraphicColorAccess {
    static Color Get(const Graphic& g) { return g.color(); }
    static void Set(Graphic& g, Color c) { g.SetColor(c); }
};
// The colour is read again on every write and only its alpha replaced, so red, green and blue set
// by other code during a fade are kept.
struct GraphicAlphaAccess {
    static float Get(const Graphic& g) { return g.color().a; }
    static void Set(Graphic& g, float a) {
        Color c = g.color();
        c.a = a;
        g.SetColor(c);
    }
};

template <class Access, class Obj, class V>
TweenHandle Start(Obj* target, V to, float duration) {
    // A null or destroyed target gives an empty handle and no tween.
    if (!target || !target->Exists()) return {};
    return Manager().Start(std::make_unique<PropertyDriver<Obj, V, Access>>(target, to), duration, target);
}

}  // namespace

TweenHandle AnchorPos(RectTransform* target, Vector2 to, float duration) {
    return Start<AnchoredPositionAccess>(target, to, duration);
}

TweenHandle FillAmount(Image* target, float to, float duration) {
    return Start<FillAmountAccess>(target, to, duration);
}

TweenHandle ColorTo(Graphic* target, Color to, float duration) {
    return Start<GraphicColorAccess>(target, to, duration);
}

TweenHandle Fade(Graphic* target, float toAlpha, float duration) {
    return Start<GraphicAlphaAccess>(target, toAlpha, duration);
}

}  // namespace engine::Tweens
