/*
 * Registers each canvas with the interface registry and answers questions about its place in the
 * hierarchy: its root, scale, size and visibility. Awake needs the rectangle and the registration
 * in place before it syncs the transforms, which only a root canvas does.
 */
#include "engine/ui/canvas.h"

#include "engine/core/engine.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "engine/ui/ui_frame.h"
#include "engine/ui/ui_registry.h"

namespace engine {
namespace {
std::uint64_t gNextCanvas = 1;
}

Canvas::Canvas() : creationOrder_(gNextCanvas++) {}

void Canvas::Awake() {
    RectTransform::Ensure(gameObject());
    Engine& engine = gameObject().engine();
    UiRegistry::Of(engine).AddCanvas(*this);
    engine.Service<EventSystem>();  // taps need the event system's frame step
    if (isRootCanvas()) SyncUiTransforms(gameObject());
}

void Canvas::SetReferenceResolution(Vector2 size) {
    // NaN fails both comparisons, so it is ignored as well.
    if (size.x > 0.f && size.y > 0.f) referenceResolution_ = size;
}

Canvas* Canvas::rootCanvas() const {
    Canvas* root = RootCanvasOf(gameObject());
    // Falls back to this canvas when no root is found, so callers such as scaleFactor need no null
    // check.
    return root ? root : const_cast<Canvas*>(this);
}

bool Canvas::isRootCanvas() const { return rootCanvas() == this; }

float Canvas::scaleFactor() const {
    const Canvas* root = rootCanvas();
    const ScreenService& screen = ScreenService::Of(gameObject().engine());
    // Reference size and match come from the root; a nested canvas's own values have no effect
    // here.
    return CanvasScaleFactor(screen.size(), root->referenceResolution_, root->match_);
}

Vector2 Canvas::size() const { return FrameOf(gameObject()).rect.Size(); }

bool Canvas::IsVisible() const {
    if (!Exists() || !gameObject().activeInHierarchy()) return false;
    UiRegistry& registry = UiRegistry::Of(gameObject());
    for (const GameObject* o = &gameObject(); o; o = o->Parent())
        if (const Canvas* c = registry.Lookup(*o).canvas)
            if (!c->enabled()) return false;
    return true;
}

}  // namespace engine
