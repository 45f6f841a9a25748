#include "engine/ui/ui_raycast.h"

#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_walk.h"

namespace engine {
namespace {

bool Contains(const UiWalkState& state, Vector2 point) {
    UiMatrix inverse;
    if (!state.frame.toWorld.TryInverse(inverse)) return false;
    return state.frame.rect.Contains(inverse.MultiplyPoint(point));
}

// Children before the object itself and later children first: the reverse of drawing.
bool HitBranch(const GameObject& object, const UiNode& node, const UiWalkState& state, Vector2 point,
               UiRegistry& registry, UiHit& hit) {
    const auto& children = object.Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        const GameObject& child = **it;
        const UiNode childNode = registry.Lookup(child);
        UiWalkState childState;
        if (!ChildState(state, child, childNode, childState)) continue;
        if (HitBranch(child, childNode, childState, point, registry, hit)) return true;
    }
    Graphic* g = node.graphic;
    if (g && g->enabled() && g->raycastTarget() && state.raycastable && state.group.blocksRaycasts &&
        Contains(state, point)) {
        hit.gameObject = const_cast<GameObject*>(&object);
        hit.graphic = g;
        return true;
    }
    return false;
}

}  // namespace

UiHit RaycastUi(Engine& engine, Vector2 point) {
    UiRegistry& registry = engine.Service<UiRegistry>();
    const std::vector<Canvas*> roots = SortingRootsInDrawOrder(engine);
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
        Canvas* canvas = *it;
        const UiWalkState state = SortingRootState(*canvas);
        UiHit hit;
        if (HitBranch(canvas->gameObject(), registry.Lookup(canvas->gameObject()), state, point, registry, hit)) {
            hit.canvas = canvas;
            return hit;
        }
    }
    return {};
}

}  // namespace engine
