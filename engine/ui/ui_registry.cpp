#include "engine/ui/ui_registry.h"

#include <algorithm>

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

template <class T>
ObjectId FirstId(const GameObject& object) {
    const T* c = object.GetComponent<T>();
    return c ? c->Id() : ObjectId{};
}

}  // namespace

void UiRegistry::Fill(const GameObject& object, Entry& entry) {
    entry.generation = object.Id().generation;
    entry.componentCount = static_cast<std::uint32_t>(object.Components().size());
    entry.ids[0] = FirstId<RectTransform>(object);
    entry.ids[1] = FirstId<Graphic>(object);
    entry.ids[2] = FirstId<Canvas>(object);
    entry.ids[3] = FirstId<CanvasGroup>(object);
    entry.ids[4] = FirstId<GraphicRaycaster>(object);
    entry.ids[5] = FirstId<RectMask>(object);
    entry.belowStamp = 0;
}

void UiRegistry::LookupSlow(const GameObject& object, UiNode& node) {
    node = {};
    if (!object.Exists()) return;
    const std::uint32_t index = object.Id().index;
    if (index >= entries_.size()) entries_.resize(std::max<std::size_t>(index + 1, entries_.size() * 2));
    Entry& entry = entries_[index];
    // New object in the slot, changed component list, or a kept component gone (another one
    // may stand in for it): look again. Components found here are alive, so one pass does.
    Fill(object, entry);
    if (!Resolve(entry, node)) node = {};
}

bool UiRegistry::TargetsBelowSlow(const GameObject& object) {
    if (!object.Exists()) return false;
    bool below = false;
    for (const GameObject* child : object.Children()) {
        if (!child->Exists()) continue;
        const Graphic* g = Lookup(*child).graphic;
        if ((g && g->raycastTarget()) || TargetsBelow(*child)) {
            below = true;
            break;
        }
    }
    Lookup(object);  // makes sure the object's entry is current; the walk may have grown the table
    Entry& entry = entries_[object.Id().index];
    entry.below = below;
    entry.belowStamp = GameObject::StructureVersion();
    return below;
}

void UiRegistry::AddCanvas(Canvas& canvas) {
    const Ref<Canvas> ref(&canvas);
    if (std::find(canvases_.begin(), canvases_.end(), ref) == canvases_.end()) canvases_.push_back(ref);
}

const std::vector<Canvas*>& UiRegistry::Canvases() {
    std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
    live_.clear();
    for (const auto& c : canvases_) live_.push_back(c.Get());
    return live_;
}

}  // namespace engine
