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

template <class T>
T* Resolve(ObjectId id, bool& stale) {
    if (!id) return nullptr;
    Object* o = Object::Resolve(id);
    if (!o) stale = true;
    return static_cast<T*>(o);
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
}

UiNode UiRegistry::Lookup(const GameObject& object) {
    if (!object.IsAlive()) return {};
    const std::uint32_t index = object.Id().index;
    if (index >= entries_.size()) entries_.resize(std::max<std::size_t>(index + 1, entries_.size() * 2));
    Entry& entry = entries_[index];
    if (entry.generation != object.Id().generation || entry.componentCount != object.Components().size())
        Fill(object, entry);
    for (int attempt = 0; attempt < 2; ++attempt) {
        bool stale = false;
        UiNode node{Resolve<RectTransform>(entry.ids[0], stale), Resolve<Graphic>(entry.ids[1], stale),
                    Resolve<Canvas>(entry.ids[2], stale), Resolve<CanvasGroup>(entry.ids[3], stale),
                    Resolve<GraphicRaycaster>(entry.ids[4], stale)};
        if (!stale) return node;
        Fill(object, entry);  // a kept component is gone: another one may stand in for it
    }
    return {};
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
