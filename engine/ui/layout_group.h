#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine {

// Space kept free inside a layout group's rectangle, in its parent's units.
struct Padding {
    float left = 0.f;
    float right = 0.f;
    float top = 0.f;
    float bottom = 0.f;
};

// Lays out the object's children by sibling order. Only children that are active and have a
// layout rectangle take part: an inactive child keeps no place. A placed child is pinned to
// the group's top-left corner (anchors 0,1) with its own pivot kept, so moving it by hand
// lasts only until the next layout.
//
// Layouts run once per frame, after the frame's updates and routines and before LateUpdate
// and drawing (deepest groups first, so a nested group is sized before its parent places
// it); ForceRebuild runs them at once for code that reads the result in the same frame.
// A ContentSizeFitter on the same object resizes the group to its preferred size first.
class LayoutGroup : public Component {
public:
    const Padding& padding() const { return padding_; }
    void SetPadding(const Padding& value);
    // Where the laid-out block sits when the rectangle is larger (or smaller) than it.
    TextAnchor childAlignment() const { return childAlignment_; }
    void SetChildAlignment(TextAnchor value);

    // The size the children need, padding included (each axis).
    Vector2 PreferredSize();

    // Fits (when a fitter is on the object) and places the children now.
    void Rebuild();

    // Rebuilds every enabled group on `root` and under it, deepest first.
    static void ForceRebuild(GameObject& root);

protected:
    struct Child {
        RectTransform* rect;
        Vector2 size;  // its current size
    };
    // The children that take part, with their sizes in a parent of `parentSize`.
    std::vector<Child> Children(Vector2 parentSize) const;
    // Pins the child at `topLeft` (from the group's top-left corner, y downward) with `size`.
    static void Place(RectTransform& child, Vector2 topLeft, Vector2 size);
    // The block offset inside `free` space for the alignment (0 .. free on each axis).
    Vector2 AlignmentOffset(Vector2 free) const;

    virtual Vector2 ComputePreferredSize(const std::vector<Child>& children, Vector2 ownSize) const = 0;
    virtual void PlaceChildren(const std::vector<Child>& children, Vector2 ownSize) const = 0;
    // After a setting changed: lays out now when the group is in use.
    void Relayout();

    void OnEnable() override;
    void OnDisable() override;

    Padding padding_;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
};

// Children one under the other, the first at the top, `spacing` apart. With
// childControlWidth each child is made as wide as the group inside its padding; otherwise it
// keeps its width and is aligned by childAlignment.
class VerticalLayoutGroup final : public LayoutGroup {
    VS_CLASS(VerticalLayoutGroup)

public:
    float spacing() const { return spacing_; }
    void SetSpacing(float value);
    bool childControlWidth() const { return childControlWidth_; }
    void SetChildControlWidth(bool value);

protected:
    Vector2 ComputePreferredSize(const std::vector<Child>& children, Vector2 ownSize) const override;
    void PlaceChildren(const std::vector<Child>& children, Vector2 ownSize) const override;

private:
    float spacing_ = 0.f;
    bool childControlWidth_ = false;
};

// Children in cells of one size, row by row from the top-left corner. The number of columns
// is fixed, follows from a fixed number of rows, or (Flexible) is as many as fit the width.
class GridLayoutGroup final : public LayoutGroup {
    VS_CLASS(GridLayoutGroup)

public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 cellSize() const { return cellSize_; }
    void SetCellSize(Vector2 value);
    Vector2 spacing() const { return spacing_; }
    void SetSpacing(Vector2 value);
    Constraint constraint() const { return constraint_; }
    // `count` is held at 1 or more.
    void SetConstraint(Constraint constraint, int count = 1);
    int constraintCount() const { return constraintCount_; }

    // Columns used for `childCount` children in a group `width` wide (1 or more).
    int Columns(int childCount, float width) const;

protected:
    Vector2 ComputePreferredSize(const std::vector<Child>& children, Vector2 ownSize) const override;
    void PlaceChildren(const std::vector<Child>& children, Vector2 ownSize) const override;

private:
    Vector2 cellSize_{100.f, 100.f};
    Vector2 spacing_{};
    Constraint constraint_ = Constraint::Flexible;
    int constraintCount_ = 1;
};

// Makes its object's rectangle the preferred size of the layout group on the same object,
// on the axes asked for. Without a group it does nothing.
class ContentSizeFitter final : public Component {
    VS_CLASS(ContentSizeFitter)

public:
    enum class FitMode { Unconstrained, PreferredSize };

    FitMode horizontalFit() const { return horizontalFit_; }
    void SetHorizontalFit(FitMode mode);
    FitMode verticalFit() const { return verticalFit_; }
    void SetVerticalFit(FitMode mode);

    // Resizes the rectangle from `preferred`; true when it changed.
    bool Apply(Vector2 preferred);

protected:
    void OnEnable() override;

private:
    void Refresh();

    FitMode horizontalFit_ = FitMode::Unconstrained;
    FitMode verticalFit_ = FitMode::Unconstrained;
};

// Keeps the enabled layout groups of one engine and lays them out once per frame.
class LayoutService final : public EngineService {
public:
    explicit LayoutService(Engine& engine);
    ~LayoutService() override;
    LayoutService(const LayoutService&) = delete;
    LayoutService& operator=(const LayoutService&) = delete;

    void Add(LayoutGroup& group);
    void Remove(LayoutGroup& group);
    // Lays out every enabled group on an active object, deepest first.
    void RebuildAll();

    // Deepest first; equal depths keep their order.
    static void SortDeepestFirst(std::vector<LayoutGroup*>& groups);

private:
    Engine& engine_;
    FrameHook hook_;
    std::vector<Ref<LayoutGroup>> groups_;
};

}  // namespace engine
