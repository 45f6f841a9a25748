#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object.h"

namespace engine {

class RectTransform;
class Graphic;
class Canvas;
class CanvasGroup;
class GraphicRaycaster;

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

    UiNode Lookup(const GameObject& object);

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

    std::vector<Entry> entries_;
    std::vector<Ref<Canvas>> canvases_;
    std::vector<Canvas*> live_;
};

}  // namespace engine
