#pragma once

#include "engine/core/engine.h"
#include "engine/core/math.h"

namespace engine {

class Canvas;
class Graphic;

// The topmost graphic under a screen point.
struct UiHit {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;  // the sorting root it belongs to

    explicit operator bool() const { return gameObject != nullptr; }
};

// Hit test: canvases from the top of the stack down, and in each the last-drawn graphic
// that contains the point. Only graphics that are enabled, raycast targets, on active
// objects, in visible canvases with a raycaster and not under a group that lets taps
// through are hit; anything else is passed through. A tap outside a RectMask reaches none
// of the mask's children. Points are screen pixels.
UiHit RaycastUi(Engine& engine, Vector2 screenPoint);

}  // namespace engine
