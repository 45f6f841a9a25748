#pragma once

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/ui/ui_matrix.h"

namespace engine {

class Canvas;
class RectTransform;

// Where an interface object is: its rectangle in its own space (origin at its pivot) and
// the map from that space to screen pixels.
struct UiFrame {
    UiMatrix toWorld;
    Rect rect;
};

// A topmost canvas covers the screen: centred, scaled by its scale factor.
UiFrame RootCanvasFrame(const Canvas& canvas);
// A child placed in its parent's frame by its rectangle (null: a plain object placed by its
// Transform, with an empty rectangle).
UiFrame ChildFrame(const UiFrame& parent, const GameObject& child, const RectTransform* rect);
// The frame of any object, computed from the topmost canvas above it (or from the top of
// its hierarchy when there is no canvas).
UiFrame FrameOf(const GameObject& object);

// The topmost canvas among the object and its parents, or null.
Canvas* RootCanvasOf(const GameObject& object);

// Writes the layout into the Transforms of a canvas's hierarchy (canvas object included).
void SyncUiTransforms(GameObject& root);

}  // namespace engine
