#pragma once

#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_frame.h"
#include "engine/ui/ui_registry.h"

namespace engine {

class Canvas;

// Shared steps of the walks over a canvas's hierarchy (hit testing and the draw list).
// Draw order within a canvas is depth-first: an object before its children, children in
// sibling order, so later siblings and children draw over earlier ones.

// What holds at an object during a walk.
struct UiWalkState {
    UiFrame frame;
    GroupState group;
    bool raycastable = false;  // its nearest canvas has an enabled raycaster
    const Canvas* canvas = nullptr;  // the sorting root being walked
    bool clipped = false;  // under a mask: only `clip` shows
    Rect clip;             // screen pixels, screen-aligned
};

// The state the children of an object see: `state` clipped by the object's mask, if any.
UiWalkState ChildrenBase(const UiWalkState& state, const UiNode& node);

// The screen-aligned bounds of a rectangle placed by a map.
Rect ScreenBounds(const UiMatrix& toWorld, const Rect& rect);
// The overlap of two rectangles (empty, with no negative size, when they do not meet).
Rect Intersection(const Rect& a, const Rect& b);

// Canvases stacked on their own (root canvases and nested ones that override sorting)
// that are visible, bottom first: by sortingOrder, then creation order.
std::vector<Canvas*> SortingRootsInDrawOrder(Engine& engine);

// The state at a sorting root's own object.
UiWalkState SortingRootState(const Canvas& canvas);

// The state at `child`, or false when the child's branch is left out of this walk (an
// inactive or destroyed object, a disabled canvas, a canvas stacked on its own).
bool ChildState(const UiWalkState& parent, const GameObject& child, const UiNode& node, UiWalkState& out);

}  // namespace engine
