/*
 * Works out where interface objects lie on the screen and writes the result back to their
 * Transforms. A frame pairs a matrix from own space to pixels with a rectangle whose origin is the
 * pivot; the topmost canvas gives the first frame and ChildFrame derives each next one from its
 * parent's. FrameOf does this for one object by climbing to the top and coming back down, while
 * SyncUiTransforms walks everything below a topmost canvas once, reusing each parent's frame.
 */
#include "engine/ui/ui_frame.h"

#include "engine/ui/canvas.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "engine/ui/ui_registry.h"

namespace engine {

UiFrame RootCanvasFrame(const Canvas& canvas) {
    const ScreenService& screen = ScreenService::Of(canvas.gameObject().engine());
    const Vector2 pixels = screen.size();
    const float scale = canvas.scaleFactor();
    const Vector2 size = pixels / scale;
    // The canvas's origin is the screen's centre. At 1080 x 1920 and scale 2 the rectangle is 540
    // x 960, from (-270, -480), and its upper-right corner (270, 480) maps to 270 * 2 + 540 = 1080
    // and 480 * 2 + 960 = 1920.
    return {UiMatrix::Translation(pixels * 0.5f) * UiMatrix::Scale({scale, scale}),
            {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y}};
}

UiFrame ChildFrame(const UiFrame& parent, const GameObject& child, const RectTransform* rect) {
    const Transform& t = child.transform();
    const UiMatrix rotationScale = UiMatrix::RotationScale(t.LocalRotation(), t.LocalScale());
    // Without a layout rectangle the Transform's position is used directly, and the empty
    // rectangle makes all anchors of the children fall on this object's origin.
    if (!rect) {
        const Vector3 p = t.LocalPosition();
        return {parent.toWorld * UiMatrix::Translation({p.x, p.y}) * rotationScale, {}};
    }
    const Rect placed = ResolveRect(parent.rect, rect->anchorMin(), rect->anchorMax(), rect->pivot(),
                                    rect->EffectiveAnchoredPosition(), rect->sizeDelta());
    const Vector2 pivotAt = PivotPoint(placed, rect->pivot());
    // Moving to the pivot comes before turning and scaling, so both act about the pivot.
    return {parent.toWorld * UiMatrix::Translation(pivotAt) * rotationScale, LocalRect(placed, rect->pivot())};
}

namespace {

// The chain from the object up to the layout root (the topmost canvas object, or the top of
// the hierarchy), object first.
struct Chain {
    // Hierarchies up to this depth need no heap allocation; index 32 is the first one in `more`.
    // Only entries below count are set.
    static constexpr int kInline = 32;
    const GameObject* inline_[kInline];
    std::vector<const GameObject*> more;
    int count = 0;
    int rootCanvasAt = -1;

    void Push(const GameObject* o) {
        if (count < kInline)
            inline_[count] = o;
        else
            more.push_back(o);
        ++count;
    }
    const GameObject* At(int i) const { return i < kInline ? inline_[i] : more[static_cast<std::size_t>(i - kInline)]; }
};

void Collect(const GameObject& object, Chain& chain, UiRegistry& registry) {
    for (const GameObject* o = &object; o; o = o->Parent()) {
        chain.Push(o);
        // Overwritten at each canvas on the way up, so the topmost one stays.
        if (registry.Lookup(*o).canvas) chain.rootCanvasAt = chain.count - 1;
    }
}

}  // namespace

UiFrame FrameOf(const GameObject& object) {
    UiRegistry& registry = UiRegistry::Of(object);
    Chain chain;
    Collect(object, chain, registry);
    UiFrame frame;
    int next = chain.count - 1;
    if (chain.rootCanvasAt >= 0) {
        frame = RootCanvasFrame(*registry.Lookup(*chain.At(chain.rootCanvasAt)).canvas);
        // Objects above the topmost canvas have no effect. For the canvas itself next becomes -1,
        // the loop is skipped and its own frame is returned.
        next = chain.rootCanvasAt - 1;
    }
    for (int i = next; i >= 0; --i) {
        const GameObject& o = *chain.At(i);
        frame = ChildFrame(frame, o, registry.Lookup(o).rect);
    }
    return frame;
}

Canvas* RootCanvasOf(const GameObject& object) {
    UiRegistry& registry = UiRegistry::Of(object);
    Canvas* found = nullptr;
    for (const GameObject* o = &object; o; o = o->Parent())
        if (Canvas* c = registry.Lookup(*o).canvas) found = c;
    return found;
}

// The friend through which the walk below reaches RectTransform's private Fold and WriteLocal.
struct UiLayoutAccess {
    static void Fold(RectTransform& r) { r.Fold(); }
    static void WriteLocal(RectTransform& r, Vector2 p) { r.WriteLocal(p); }
};

namespace {

void SyncChildren(GameObject& object, const UiFrame& frame, UiRegistry& registry) {
    for (GameObject* child : object.Children()) {
        if (!child->Exists()) continue;
        RectTransform* rect = registry.Lookup(*child).rect;
        // Must come before WriteLocal, which replaces the Transform's local position: a move made
        // there and not yet folded in would be lost.
        if (rect) UiLayoutAccess::Fold(*rect);
        const UiFrame childFrame = ChildFrame(frame, *child, rect);
        if (rect) {
            const Rect placed = ResolveRect(frame.rect, rect->anchorMin(), rect->anchorMax(), rect->pivot(),
                                            rect->EffectiveAnchoredPosition(), rect->sizeDelta());
            UiLayoutAccess::WriteLocal(*rect, PivotPoint(placed, rect->pivot()));
        }
        SyncChildren(*child, childFrame, registry);
    }
}

}  // namespace

void SyncUiTransforms(GameObject& root) {
    UiRegistry& registry = UiRegistry::Of(root);
    const UiNode node = registry.Lookup(root);
    // A nested canvas is placed as a child of the topmost one, so it must not be given the
    // screen's frame here.
    if (!node.canvas || RootCanvasOf(root) != node.canvas) return;
    const UiFrame frame = RootCanvasFrame(*node.canvas);
    const float scale = frame.toWorld.a;
    // The canvas object's Transform follows the screen, so position and scale set on it by other
    // code are replaced; only its z is kept.
    root.transform().SetPosition({frame.toWorld.tx, frame.toWorld.ty, root.transform().Position().z});
    root.transform().SetRotation(Quaternion::Identity());
    root.transform().SetLocalScale({scale, scale, 1.f});
    SyncChildren(root, frame, registry);
}

}  // namespace engine
