#include "engine/ui/ui_walk.h"

#include <algorithm>

#include "engine/ui/canvas.h"
#include "engine/ui/graphic_raycaster.h"

namespace engine {
namespace {

bool HasRaycaster(const UiNode& node) { return node.raycaster && node.raycaster->enabled(); }

}  // namespace

std::vector<Canvas*> SortingRootsInDrawOrder(Engine& engine) {
    std::vector<Canvas*> roots;
    for (Canvas* c : UiRegistry::Of(engine).Canvases())
        if (c->isSortingRoot() && c->IsVisible()) roots.push_back(c);
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() < b->sortingOrder();
        return a->creationOrder() < b->creationOrder();
    });
    return roots;
}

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
        const GameObject* parent = object.Parent();
        const UiFrame parentFrame = parent ? FrameOf(*parent) : UiFrame{};
        state.frame = ChildFrame(parentFrame, object, node.rect);
        state.group = EffectiveGroupState(object);
    }
    return state;
}

bool ChildState(const UiWalkState& parent, const GameObject& child, const UiNode& node, UiWalkState& out) {
    if (!child.IsAlive() || !child.activeSelf()) return false;
    if (node.canvas && (node.canvas->overrideSorting() || !node.canvas->enabled())) return false;
    out.frame = ChildFrame(parent.frame, child, node.rect);
    out.group = parent.group.With(node.group);
    out.raycastable = node.canvas ? HasRaycaster(node) : parent.raycastable;
    out.canvas = parent.canvas;
    return true;
}

}  // namespace engine
