#include "engine/ui/ui_raycast.h"

#include <cmath>

#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/ui_walk.h"

namespace engine {
namespace {

// The hit walk carries the tapped point into each object's own space instead of building
// world maps: for the usual unturned, unscaled object that is one subtraction.
struct HitState {
    Rect rect;      // the object's rectangle in its own space
    Vector2 point;  // the tapped point in the same space
    bool blocks = true;
    bool raycastable = false;
};

bool Blocks(bool parentBlocks, const CanvasGroup* g) {
    if (!g || !g->enabled()) return parentBlocks;
    return g->ignoreParentGroups() ? g->blocksRaycasts() : parentBlocks && g->blocksRaycasts();
}

// Not turned, not scaled: its space is its parent's, moved.
bool IsPlain(const Transform& t) {
    const Quaternion& q = t.LocalRotation();
    const Vector3& s = t.LocalScale();
    return q.x == 0.f && q.y == 0.f && q.z == 0.f && s.x == 1.f && s.y == 1.f;
}

// The point in the child's space, or false when the child's map cannot be undone.
bool IntoChild(const Transform& t, bool plain, Vector2 offset, Vector2& out) {
    if (plain) {
        out = offset;
        return true;
    }
    UiMatrix inverse;
    if (!UiMatrix::RotationScale(t.LocalRotation(), t.LocalScale()).TryInverse(inverse)) return false;
    out = inverse.MultiplyVector(offset);
    return std::isfinite(out.x) && std::isfinite(out.y);
}

bool IsTarget(const Graphic* g) { return g && g->enabled() && g->raycastTarget(); }

// Children before the object itself and later children first: the reverse of drawing.
bool HitBranch(const GameObject& object, const UiNode& node, const HitState& state, UiRegistry& registry,
               UiHit& hit) {
    const auto& children = object.Children();
    // A mask lets no tap outside it reach its children; a branch without targets has nothing to hit.
    const bool masked = node.mask && node.mask->enabled() && !state.rect.Contains(state.point);
    const bool walk = !children.empty() && !masked && registry.TargetsBelow(object);
    for (auto it = children.rbegin(); walk && it != children.rend(); ++it) {
        const GameObject& child = **it;
        if (!child.Exists() || !child.activeSelf()) continue;
        const UiNode c = registry.Lookup(child);
        if (c.canvas && (c.canvas->overrideSorting() || !c.canvas->enabled())) continue;
        const bool raycastable = c.canvas ? (c.raycaster && c.raycaster->enabled()) : state.raycastable;
        const bool leaf = child.Children().empty() || !registry.TargetsBelow(child);
        const bool target = raycastable && IsTarget(c.graphic);
        if (leaf && !target) continue;  // nothing to hit there
        const bool blocks = Blocks(state.blocks, c.group);
        if (leaf && !blocks) continue;

        Rect placed;  // the child's rectangle in this object's space
        Vector2 pivotAt;
        if (c.rect) {
            const Vector2 pivot = c.rect->pivot();
            placed = ResolveRect(state.rect, c.rect->anchorMin(), c.rect->anchorMax(), pivot,
                                 c.rect->EffectiveAnchoredPosition(), c.rect->sizeDelta());
            pivotAt = PivotPoint(placed, pivot);
        } else {
            const Vector3& p = child.transform().LocalPosition();
            pivotAt = {p.x, p.y};
            placed = {p.x, p.y, 0.f, 0.f};
        }
        const Transform& t = child.transform();
        const bool plain = IsPlain(t);
        if (leaf && plain) {  // the common case, tested without leaving this object's space
            if (!placed.Contains(state.point)) continue;
            hit.gameObject = const_cast<GameObject*>(&child);
            hit.graphic = c.graphic;
            return true;
        }
        HitState s;
        s.raycastable = raycastable;
        s.blocks = blocks;
        s.rect = {placed.x - pivotAt.x, placed.y - pivotAt.y, placed.width, placed.height};
        if (!IntoChild(t, plain, state.point - pivotAt, s.point)) continue;
        if (HitBranch(child, c, s, registry, hit)) return true;
    }
    if (state.raycastable && state.blocks && IsTarget(node.graphic) && state.rect.Contains(state.point)) {
        hit.gameObject = const_cast<GameObject*>(&object);
        hit.graphic = node.graphic;
        return true;
    }
    return false;
}

}  // namespace

UiHit RaycastUi(Engine& engine, Vector2 point) {
    UiRegistry& registry = UiRegistry::Of(engine);
    const std::vector<Canvas*> roots = SortingRootsInDrawOrder(engine);
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
        Canvas* canvas = *it;
        const UiWalkState start = SortingRootState(*canvas);
        UiMatrix toLocal;
        if (!start.frame.toWorld.TryInverse(toLocal)) continue;
        HitState s;
        s.rect = start.frame.rect;
        s.point = toLocal.MultiplyPoint(point);
        s.blocks = start.group.blocksRaycasts;
        s.raycastable = start.raycastable;
        UiHit hit;
        if (HitBranch(canvas->gameObject(), registry.Lookup(canvas->gameObject()), s, registry, hit)) {
            hit.canvas = canvas;
            return hit;
        }
    }
    return {};
}

}  // namespace engine
