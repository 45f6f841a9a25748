#pragma once

#include "engine/core/math.h"
#include "engine/tweens/tween_handle.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

// Tweens of interface widgets. Anchored-position moves are keyed by the rectangle's game
// object, like every transform tween; colour and fill tweens by their graphic.
namespace engine::Tweens {

TweenHandle AnchorPos(RectTransform* target, Vector2 to, float duration);
inline TweenHandle AnchorPos(RectTransform& target, Vector2 to, float duration) {
    return AnchorPos(&target, to, duration);
}

// Fill amount of a filled image, within [0, 1].
TweenHandle FillAmount(Image* target, float to, float duration);
inline TweenHandle FillAmount(Image& target, float to, float duration) { return FillAmount(&target, to, duration); }

// Colour of an image, text or any other graphic, and its alpha alone.
TweenHandle ColorTo(Graphic* target, Color to, float duration);
inline TweenHandle ColorTo(Graphic& target, Color to, float duration) { return ColorTo(&target, to, duration); }
TweenHandle Fade(Graphic* target, float toAlpha, float duration);
inline TweenHandle Fade(Graphic& target, float toAlpha, float duration) { return Fade(&target, toAlpha, duration); }

}  // namespace engine::Tweens
