/*
 * Works out what each object inherits in a walk over a canvas: frame, group state, whether taps
 * reach it, and mask clip. A walk takes its roots from SortingRootsInDrawOrder, begins each with
 * SortingRootState, and goes down by giving the result of ChildrenBase to ChildState as the
 * parent. Canvases that override sorting are left out of the walk around them, since they are
 * roots of their own.
 */
#include "engine/ui/ui_walk.h"

#include <algorithm>

#include "engine/ui/canvas.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/rect_mask.h"

namespace engine {
namespace {

bool HasRaycaster(const UiNode& node) { return node.raycaster && node.raycaster->enabled(); }

}  // namespace

std::vector<Canvas*> SortingRootsInDrawOrder(Engine& engine) {
    std::vector<Canvas*> roots;
    for (Canvas* c : UiRegistry::Of(engine).Canvases())
        if (c->isSortingRoot() && c->IsVisible()) roots.push_back(c);
    // Creation order breaks ties; hit testing reads this list backwards to start at the top.
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() < b->sortingOrder();
        return a->creationOrder() < b->creationOrder();
    });
    return roots;
}

// The clip stays unset, so masks above a nested sorting root do not cut it.
UiWalkState SortingRootState(const Canvas& canvas) {
    const GameObject& object = canvas.gameObject();
    UiRegistry& registry = UiRegistry::Of(object);
    const UiNode node = registry.Lookup(object);
    UiWalkState state;
    state.canvas = &canvas;
    state.raycastable = HasRaycaster(node);
    if (canvas.isRootCanvas()) {
        state.frame = RootCanvasFrame(canvas);
        state.group = GroupState{}.With(node.group);
    } else {
        // A nested root is not reached through its parents' walk, so their frame and group state
        // are computed here.
        const GameObject* parent = object.Parent();
        const UiFrame parentFrame = parent ? FrameOf(*parent) : UiFrame{};
        state.frame = ChildFrame(parentFrame, object, node.rect);
        state.group = EffectiveGroupState(object);
    }
    return state;
}

// When this returns false, `out` is left unwritten.
bool ChildState(const UiWalkState& parent, const GameObject& child, const UiNode& node, UiWalkState& out) {
    if (!child.Exists() || !child.activeSelf()) return false;
    if (node.canvas && (node.canvas->overrideSorting() || !node.canvas->enabled())) return false;
    out.frame = ChildFrame(parent.frame, child, node.rect);
    out.group = parent.group.With(node.group);
    // A nested canvas decides for its own branch: without an enabled raycaster it takes no taps,
    // whatever the outer canvas has.
    out.raycastable = node.canvas ? HasRaycaster(node) : parent.raycastable;
    out.canvas = parent.canvas;
    out.clipped = parent.clipped;
    out.clip = parent.clip;
    return true;
}

// All four corners are needed because the map may rotate: a square of side 10 turned by 45 degrees
// has bounds about 14.1 wide.
Rect ScreenBounds(const UiMatrix& toWorld, const Rect& r) {
    const Vector2 corners[4] = {toWorld.MultiplyPoint({r.XMin(), r.YMin()}), toWorld.MultiplyPoint({r.XMin(), r.YMax()}),
                                toWorld.MultiplyPoint({r.XMax(), r.YMax()}), toWorld.MultiplyPoint({r.XMax(), r.YMin()})};
    Vector2 lo = corners[0], hi = corners[0];
    for (const Vector2& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Spans 0 to 10 and 20 to 30 give x0 = 20 and x1 = 10, hence width 0.
Rect Intersection(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.XMin(), b.XMin()), y0 = std::max(a.YMin(), b.YMin());
    const float x1 = std::min(a.XMax(), b.XMax()), y1 = std::min(a.YMax(), b.YMax());
    // NaN edges give an empty rectangle too.
    return {x0, y0, x1 > x0 ? x1 - x0 : 0.f, y1 > y0 ? y1 - y0 : 0.f};
}

UiWalkState ChildrenBase(const UiWalkState& state, const UiNode& node) {
    if (!node.mask || !node.mask->enabled()) return state;
    UiWalkState inner = state;
    const Rect bounds = ScreenBounds(state.frame.toWorld, state.frame.rect);
    // Nested masks can only shrink the clip. Intersecting the bounds with themselves turns a NaN
    // size into an empty clip.
    inner.clip = state.clipped ? Intersection(state.clip, bounds) : Intersection(bounds, bounds);
    inner.clipped = true;
    return inner;
}

}  // namespace engine
