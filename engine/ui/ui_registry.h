#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"

namespace engine {

// The interface components of one scene object (the first of each kind), or null.
struct UiNode {
    RectTransform* rect = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    CanvasGroup* group = nullptr;
    GraphicRaycaster* raycaster = nullptr;
    RectMask* mask = nullptr;
};

// Per-engine lookup table that makes walking an interface hierarchy cheap: the components
// of each object are found once and kept by weak id, indexed by the object's slot. An entry
// is looked up again when the object's component list changes or a kept component is gone.
// It also lists the canvases that have woken up, for hit testing and drawing.
class UiRegistry final : public EngineService {
public:
    explicit UiRegistry(Engine& engine) : engine_(&engine) {}
    ~UiRegistry() override {
        if (last_ == this) last_ = nullptr;
    }
    UiRegistry(const UiRegistry&) = delete;
    UiRegistry& operator=(const UiRegistry&) = delete;

    // The engine's registry; the last one asked for is remembered, as walks ask often.
    static UiRegistry& Of(Engine& engine) {
        if (last_ && last_->engine_ == &engine) return *last_;
        last_ = &engine.Service<UiRegistry>();
        return *last_;
    }
    static UiRegistry& Of(const GameObject& object) { return Of(object.engine()); }

    UiNode Lookup(const GameObject& object) {
        UiNode node;  // one named result, built in place
        const std::uint32_t index = object.Id().index;
        if (index < entries_.size()) {
            const Entry& entry = entries_[index];
            if (entry.generation == object.Id().generation && entry.componentCount == object.Components().size()) {
                if (Resolve(entry, node)) return node;
            }
        }
        LookupSlow(object, node);
        return node;
    }

    // Whether a graphic that takes taps (raycastTarget set, enabled or not) may lie anywhere
    // under the object. Kept per object and worked out again after any object gains a child
    // or a component or a graphic's raycastTarget changes, so a hit walk may skip a branch
    // that reads false and still find what a full walk finds.
    bool TargetsBelow(const GameObject& object) {
        const std::uint32_t index = object.Id().index;
        if (index < entries_.size()) {
            const Entry& entry = entries_[index];
            if (entry.generation == object.Id().generation && entry.belowStamp == GameObject::StructureVersion() &&
                entry.componentCount == object.Components().size())
                return entry.below;
        }
        return TargetsBelowSlow(object);
    }

    void AddCanvas(Canvas& canvas);
    // Canvases that exist, in the order they were added.
    const std::vector<Canvas*>& Canvases();

private:
    static constexpr int kKinds = 6;
    struct Entry {
        std::uint32_t generation = 0;
        std::uint32_t componentCount = 0;
        ObjectId ids[kKinds];
        std::uint64_t belowStamp = 0;  // the structure version `below` was worked out at
        bool below = false;
    };
    void Fill(const GameObject& object, Entry& entry);
    void LookupSlow(const GameObject& object, UiNode& node);
    bool TargetsBelowSlow(const GameObject& object);
    // The entry's components into `node`; false when one of them is gone.
    static bool Resolve(const Entry& entry, UiNode& node) {
        bool stale = false;
        node.rect = Get<RectTransform>(entry.ids[0], stale);
        node.graphic = Get<Graphic>(entry.ids[1], stale);
        node.canvas = Get<Canvas>(entry.ids[2], stale);
        node.group = Get<CanvasGroup>(entry.ids[3], stale);
        node.raycaster = Get<GraphicRaycaster>(entry.ids[4], stale);
        node.mask = Get<RectMask>(entry.ids[5], stale);
        return !stale;
    }
    template <class T>
    static T* Get(ObjectId id, bool& stale) {
        if (!id) return nullptr;
        Object* o = Object::Resolve(id);
        if (!o) stale = true;
        return static_cast<T*>(o);
    }

    static inline UiRegistry* last_ = nullptr;
    Engine* engine_;
    std::vector<Entry> entries_;
    std::vector<Ref<Canvas>> canvases_;
    std::vector<Canvas*> live_;
};

}  // namespace engine
