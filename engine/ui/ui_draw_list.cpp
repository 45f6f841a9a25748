/*
 * Flattens the canvas hierarchies into a list of graphics to draw, bottom first. Each sorting root
 * is walked depth first, an object before its children, with the frame, group alpha and mask clip
 * handed down in the walk state. Items are only appended, so the order of the walk is the order of
 * drawing.
 */
#include "engine/ui/ui_draw_list.h"

#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_walk.h"

namespace engine {
namespace {

void Emit(const UiNode& node, const UiWalkState& state, std::vector<UiDrawItem>& out) {
    const Graphic* g = node.graphic;
    if (!g || !g->enabled()) return;
    const Color& c = g->color();
    const Color& t = g->tint();
    const Color color{c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a * state.group.alpha};
    // Group alpha scales only the alpha: 0.5 * 1 * 0.5 gives 0.25. Written as a negation so that a
    // NaN alpha is dropped too.
    if (!(color.a > 0.f)) return;
    UiDrawItem item;
    item.graphic = g;
    item.canvas = state.canvas;
    item.localToScreen = state.frame.toWorld;
    item.localRect = state.frame.rect;
    const Rect& r = state.frame.rect;
    item.corners = {state.frame.toWorld.MultiplyPoint({r.XMin(), r.YMin()}),
                    state.frame.toWorld.MultiplyPoint({r.XMin(), r.YMax()}),
                    state.frame.toWorld.MultiplyPoint({r.XMax(), r.YMax()}),
                    state.frame.toWorld.MultiplyPoint({r.XMax(), r.YMin()})};
    item.color = color;
    item.groupAlpha = state.group.alpha;
    if (state.clipped) {
        // Tests the upright bounds of the rectangle, so a turned graphic may be kept though only
        // its empty corners meet the mask. The item carries the whole mask, not this intersection.
        const Rect shown = Intersection(state.clip, ScreenBounds(state.frame.toWorld, r));
        if (!(shown.width > 0.f) || !(shown.height > 0.f)) return;  // wholly masked
        item.clipped = true;
        item.clip = state.clip;
    }
    out.push_back(item);
}

void DrawBranch(const GameObject& object, const UiNode& node, const UiWalkState& state, UiRegistry& registry,
                std::vector<UiDrawItem>& out) {
    // A disabled or transparent graphic ends only Emit; the children are still visited.
    Emit(node, state, out);
    if (object.Children().empty()) return;
    const UiWalkState base = ChildrenBase(state, node);
    if (base.clipped && !(base.clip.width > 0.f && base.clip.height > 0.f)) return;  // nothing can show
    for (const GameObject* child : object.Children()) {
        const UiNode childNode = registry.Lookup(*child);
        UiWalkState childState;
        // A false result leaves out the child's whole branch.
        if (ChildState(base, *child, childNode, childState)) DrawBranch(*child, childNode, childState, registry, out);
    }
}

}  // namespace

void AppendDrawList(const Canvas& root, std::vector<UiDrawItem>& out) {
    if (!root.IsVisible()) return;
    UiRegistry& registry = UiRegistry::Of(root.gameObject());
    DrawBranch(root.gameObject(), registry.Lookup(root.gameObject()), SortingRootState(root), registry, out);
}

std::vector<UiDrawItem> BuildDrawList(Engine& engine) {
    std::vector<UiDrawItem> out;
    for (const Canvas* c : SortingRootsInDrawOrder(engine)) AppendDrawList(*c, out);
    return out;
}

}  // namespace engine
