#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/rect_transform.h"

namespace engine {

// The interface components of one scene object (the first of each kind), or null.
struct UiNode {
    RectTransform* rect = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    CanvasGroup* group = nullptr;
    GraphicRaycaster* raycaster = nullptr;
};

// Per-engine lookup table that makes walking an interface hierarchy cheap: the components
// of each object are found once and kept by weak id, indexed by the object's slot. An entry
// is looked up again when the object's component list changes or a kept component is gone.
// It also lists the canvases that have woken up, for hit testing and drawing.
class UiRegistry final : public EngineService {
public:
    explicit UiRegistry(Engine&) {}

    static UiRegistry& Of(const GameObject& object) { return object.engine().Service<UiRegistry>(); }

    UiNode Lookup(const GameObject& object) {
        const std::uint32_t index = object.Id().index;
        if (index < entries_.size()) {
            const Entry& entry = entries_[index];
            if (entry.generation == object.Id().generation && entry.componentCount == object.Components().size()) {
                bool stale = false;
                const UiNode node = Resolve(entry, stale);
                if (!stale) return node;
            }
        }
        return LookupSlow(object);
    }

    void AddCanvas(Canvas& canvas);
    // Canvases that exist, in the order they were added.
    const std::vector<Canvas*>& Canvases();

private:
    static constexpr int kKinds = 5;
    struct Entry {
        std::uint32_t generation = 0;
        std::uint32_t componentCount = 0;
        ObjectId ids[kKinds];
    };
    void Fill(const GameObject& object, Entry& entry);
    UiNode LookupSlow(const GameObject& object);
    static UiNode Resolve(const Entry& entry, bool& stale) {
        return {Get<RectTransform>(entry.ids[0], stale), Get<Graphic>(entry.ids[1], stale),
                Get<Canvas>(entry.ids[2], stale), Get<CanvasGroup>(entry.ids[3], stale),
                Get<GraphicRaycaster>(entry.ids[4], stale)};
    }
    template <class T>
    static T* Get(ObjectId id, bool& stale) {
        if (!id) return nullptr;
        Object* o = Object::Resolve(id);
        if (!o) stale = true;
        return static_cast<T*>(o);
    }

    std::vector<Entry> entries_;
    std::vector<Ref<Canvas>> canvases_;
    std::vector<Canvas*> live_;
};

}  // namespace engine
