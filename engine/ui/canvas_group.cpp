/*
 * Combines the canvas groups above an object into one state. One walk up finds the topmost canvas,
 * a second collects enabled groups as far as it, and With then folds them from the top down.
 */
#include "engine/ui/canvas_group.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/ui_frame.h"
#include "engine/ui/ui_registry.h"

namespace engine {

GroupState GroupState::With(const CanvasGroup* group) const {
    if (!group || !group->enabled()) return *this;
    if (group->ignoreParentGroups()) return {group->alpha(), group->interactable(), group->blocksRaycasts()};
    return {alpha * group->alpha(), interactable && group->interactable(), blocksRaycasts && group->blocksRaycasts()};
}

GroupState EffectiveGroupState(const GameObject& object) {
    UiRegistry& registry = UiRegistry::Of(object);
    // Up to the topmost canvas: groups above it do not reach the interface.
    const GameObject* top = nullptr;
    // Each hit overwrites the last, leaving the highest canvas; with none, top stays null and the
    // next walk runs to the root.
    for (const GameObject* o = &object; o; o = o->Parent())
        if (registry.Lookup(*o).canvas) top = o;
    std::vector<const CanvasGroup*> groups;
    for (const GameObject* o = &object; o; o = o->Parent()) {
        if (const CanvasGroup* g = registry.Lookup(*o).group; g && g->enabled()) {
            groups.push_back(g);
            if (g->ignoreParentGroups()) break;
        }
        if (o == top) break;
    }
    GroupState state;
    // Parents come first: alphas 0.5 and 0.5 give 0.25.
    for (auto it = groups.rbegin(); it != groups.rend(); ++it) state = state.With(*it);
    return state;
}

}  // namespace engine
