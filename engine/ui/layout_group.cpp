/*
 * Measures and positions the children of layout groups, once per frame through LayoutService and
 * at once when a setting changes or a group is enabled. Rebuild is the centre: it collects the
 * children with their sizes, lets a ContentSizeFitter resize the group, then hands the list to the
 * PlaceChildren of the vertical or grid group. ComputePreferredSize serves both the fitter and the
 * alignment of the block, so measuring and placing have to follow the same rules. Nested groups
 * depend on the deepest-first order, because a parent reads its children's sizes while placing
 * them.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/ui/ui_registry.h"

namespace engine {
namespace {

// Alignment fractions: 0 keeps the block at the left / top, 1 pushes it to the right / bottom.
Vector2 AlignmentFactors(TextAnchor anchor) {
    // Relies on the anchor values running row by row, three to a row: value 5 gives 5 % 3 = 2, so
    // x is 1, and 5 / 3 = 1, so y is 0.5.
    const int value = static_cast<int>(anchor);
    return {static_cast<float>(value % 3) * 0.5f, static_cast<float>(value / 3) * 0.5f};
}

bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

int Depth(const GameObject& object) {
    int depth = 0;
    for (const GameObject* o = object.Parent(); o; o = o->Parent()) ++depth;
    return depth;
}

// A count from a float that may be anything: held within [lo, hi] before the conversion.
int ClampedCount(float value, int lo, int hi) {
    if (!(value >= static_cast<float>(lo))) return lo;  // NaN too
    if (value >= static_cast<float>(hi)) return hi;
    return static_cast<int>(value);
}

}  // namespace

// ---- LayoutGroup ----

void LayoutGroup::Relayout() {
    // On an inactive or disabled group the new setting is just stored; OnEnable rebuilds with it
    // later.
    if (IsActiveAndEnabled()) Rebuild();
}

void LayoutGroup::SetPadding(const Padding& value) {
    padding_ = value;
    Relayout();
}

void LayoutGroup::SetChildAlignment(TextAnchor value) {
    childAlignment_ = value;
    Relayout();
}

std::vector<LayoutGroup::Child> LayoutGroup::Children(Vector2 parentSize) const {
    std::vector<Child> out;
    UiRegistry& registry = UiRegistry::Of(gameObject());
    for (const GameObject* child : gameObject().Children()) {
        if (!child->Exists() || !child->activeSelf()) continue;
        RectTransform* rect = registry.Lookup(*child).rect;
        if (!rect) continue;
        // Anchors 0 to 1 in a parent 200 wide with sizeDelta -20 give 180. Once Place has set
        // equal anchors the span is zero and sizeDelta alone is the size.
        const Vector2 span = Vector2::Scale(parentSize, rect->anchorMax() - rect->anchorMin());
        out.push_back({rect, span + rect->sizeDelta()});
    }
    return out;
}

void LayoutGroup::Place(RectTransform& child, Vector2 topLeft, Vector2 size) {
    if (!Finite(topLeft) || !Finite(size)) return;
    const Vector2 pivot = child.pivot();
    // topLeft counts y downward while anchored positions count it upward, and the position is that
    // of the pivot. With topLeft (10, 20), size (100, 50) and pivot (0.5, 0.5) it becomes (60,
    // -45).
    const Vector2 position{topLeft.x + size.x * pivot.x, -topLeft.y - size.y * (1.f - pivot.y)};
    child.SetPlacement({0.f, 1.f}, {0.f, 1.f}, position, size);
}

Vector2 LayoutGroup::AlignmentOffset(Vector2 free) const { return Vector2::Scale(free, AlignmentFactors(childAlignment_)); }

Vector2 LayoutGroup::PreferredSize() {
    const RectTransform* own = GetComponent<RectTransform>();
    if (!own) return {};
    const Vector2 size = own->rect().Size();
    return ComputePreferredSize(Children(size), size);
}

void LayoutGroup::Rebuild() {
    RectTransform* own = GetComponent<RectTransform>();
    if (!own) return;
    Vector2 size = own->rect().Size();
    std::vector<Child> children = Children(size);
    ContentSizeFitter* fitter = GetComponent<ContentSizeFitter>();
    if (fitter && fitter->enabled() && fitter->Apply(ComputePreferredSize(children, size))) {
        // The fitter changed the rectangle, so children with stretched anchors have new sizes too;
        // both are read again before placing.
        size = own->rect().Size();
        children = Children(size);
    }
    PlaceChildren(children, size);
}

void LayoutGroup::ForceRebuild(GameObject& root) {
    std::vector<LayoutGroup*> groups;
    root.GetComponentsInChildren<LayoutGroup>(groups);
    std::erase_if(groups, [](const LayoutGroup* g) { return !g->enabled(); });
    LayoutService::SortDeepestFirst(groups);
    std::vector<Ref<LayoutGroup>> refs(groups.begin(), groups.end());
    for (const Ref<LayoutGroup>& g : refs)
        if (LayoutGroup* group = g.Get(); group && group->IsActiveAndEnabled()) group->Rebuild();
}

void LayoutGroup::OnEnable() {
    gameObject().engine().Service<LayoutService>().Add(*this);
    Rebuild();
}

void LayoutGroup::OnDisable() { gameObject().engine().Service<LayoutService>().Remove(*this); }

// ---- VerticalLayoutGroup ----

void VerticalLayoutGroup::SetSpacing(float value) {
    spacing_ = value;
    Relayout();
}

void VerticalLayoutGroup::SetChildControlWidth(bool value) {
    childControlWidth_ = value;
    Relayout();
}

Vector2 VerticalLayoutGroup::ComputePreferredSize(const std::vector<Child>& children, Vector2 ownSize) const {
    float width = 0.f, height = 0.f;
    for (const Child& c : children) {
        width = std::max(width, c.size.x);
        height += c.size.y;
    }
    // size() is unsigned, so without the guard 0 - 1 would wrap to a huge count. Heights 30 and 40
    // with spacing 10 give 80.
    if (!children.empty()) height += spacing_ * static_cast<float>(children.size() - 1);
    // Controlled children take the group's width, so their own widths must not count; the result
    // is the current width and a horizontal fit has nothing to change.
    if (childControlWidth_) width = ownSize.x - padding_.left - padding_.right;
    return {padding_.left + width + padding_.right, padding_.top + height + padding_.bottom};
}

void VerticalLayoutGroup::PlaceChildren(const std::vector<Child>& children, Vector2 ownSize) const {
    const float innerWidth = ownSize.x - padding_.left - padding_.right;
    const Vector2 needed = ComputePreferredSize(children, ownSize);
    // Vertical alignment moves the block as a whole, while x below is aligned child by child. A
    // block taller than the group makes the free space negative, so a middle or lower anchor
    // shifts it upward.
    const float top = padding_.top + AlignmentOffset({0.f, ownSize.y - needed.y}).y;
    float y = top;
    for (const Child& c : children) {
        Vector2 size = c.size;
        if (childControlWidth_) size.x = innerWidth;
        const float x = padding_.left + AlignmentOffset({innerWidth - size.x, 0.f}).x;
        Place(*c.rect, {x, y}, size);
        y += size.y + spacing_;
    }
}

// ---- GridLayoutGroup ----

void GridLayoutGroup::SetCellSize(Vector2 value) {
    cellSize_ = value;
    Relayout();
}

void GridLayoutGroup::SetSpacing(Vector2 value) {
    spacing_ = value;
    Relayout();
}

void GridLayoutGroup::SetConstraint(Constraint constraint, int count) {
    constraint_ = constraint;
    // Columns divides by this count, so zero must not get in.
    constraintCount_ = std::max(1, count);
    Relayout();
}

int GridLayoutGroup::Columns(int childCount, float width) const {
    const int n = std::max(1, childCount);
    switch (constraint_) {
        case Constraint::FixedColumnCount: return constraintCount_;
        // Division rounded up: 7 children in 3 rows need 1 + 6 / 3 = 3 columns.
        case Constraint::FixedRowCount: return 1 + (n - 1) / constraintCount_;
        case Constraint::Flexible: break;
    }
    const float inner = width - padding_.left - padding_.right;
    const float step = cellSize_.x + spacing_.x;
    // A step of zero or less, or NaN, cannot be divided by, so the children share one row.
    if (!(step > 0.f)) return n;
    // A row of k cells has k - 1 gaps, so one more gap is added to make whole steps: inner width
    // 320 with cells of 100 and gap 10 gives 330 / 110 = 3 columns.
    return ClampedCount(std::floor((inner + spacing_.x) / step), 1, n);
}

Vector2 GridLayoutGroup::ComputePreferredSize(const std::vector<Child>& children, Vector2 ownSize) const {
    const int n = static_cast<int>(children.size());
    const int columns = Columns(n, ownSize.x);
    const int rows = n == 0 ? 0 : 1 + (n - 1) / columns;
    // A fixed column count reserves its full width even with fewer children; otherwise columns
    // that no child fills are left out, and an empty group needs just its padding.
    const int usedColumns = constraint_ == Constraint::FixedColumnCount ? columns : std::min(columns, n);
    auto extent = [](int cells, float cell, float gap) {
        return cells == 0 ? 0.f : static_cast<float>(cells) * cell + static_cast<float>(cells - 1) * gap;
    };
    return {padding_.left + extent(usedColumns, cellSize_.x, spacing_.x) + padding_.right,
            padding_.top + extent(rows, cellSize_.y, spacing_.y) + padding_.bottom};
}

void GridLayoutGroup::PlaceChildren(const std::vector<Child>& children, Vector2 ownSize) const {
    const int columns = Columns(static_cast<int>(children.size()), ownSize.x);
    const Vector2 needed = ComputePreferredSize(children, ownSize);
    const Vector2 offset = AlignmentOffset(ownSize - needed);
    for (std::size_t i = 0; i < children.size(); ++i) {
        const int index = static_cast<int>(i);
        const float column = static_cast<float>(index % columns), row = static_cast<float>(index / columns);
        Place(*children[i].rect,
              {padding_.left + offset.x + column * (cellSize_.x + spacing_.x),
               padding_.top + offset.y + row * (cellSize_.y + spacing_.y)},
              cellSize_);
    }
}

// ---- ContentSizeFitter ----

void ContentSizeFitter::SetHorizontalFit(FitMode mode) {
    horizontalFit_ = mode;
    Refresh();
}

void ContentSizeFitter::SetVerticalFit(FitMode mode) {
    verticalFit_ = mode;
    Refresh();
}

void ContentSizeFitter::OnEnable() { Refresh(); }

void ContentSizeFitter::Refresh() {
    if (!IsActiveAndEnabled()) return;
    // The resize goes through the group's Rebuild, which calls Apply with a fresh preferred size
    // and then places the children in the new rectangle.
    if (LayoutGroup* group = GetComponent<LayoutGroup>(); group && group->IsActiveAndEnabled()) group->Rebuild();
}

bool ContentSizeFitter::Apply(Vector2 preferred) {
    RectTransform* own = GetComponent<RectTransform>();
    if (!own) return false;
    const Vector2 size = own->rect().Size();
    bool changed = false;
    auto fit = [&](FitMode mode, float want, float have, RectTransform::Axis axis) {
        // The tolerance stops rounding differences from resizing the rectangle in each frame's
        // layout; a size that is not finite is ignored.
        if (mode != FitMode::PreferredSize || !std::isfinite(want) || std::fabs(want - have) < 1e-4f) return;
        own->SetSizeWithCurrentAnchors(axis, want);
        changed = true;
    };
    fit(horizontalFit_, preferred.x, size.x, RectTransform::Axis::Horizontal);
    fit(verticalFit_, preferred.y, size.y, RectTransform::Axis::Vertical);
    return changed;
}

// ---- LayoutService ----

LayoutService::LayoutService(Engine& engine) : engine_(engine) {
    hook_ = engine_.AddFrameHook(FramePhase::Tweens, [this] { RebuildAll(); });
}

LayoutService::~LayoutService() = default;

void LayoutService::Add(LayoutGroup& group) {
    const Ref<LayoutGroup> ref(&group);
    if (std::find(groups_.begin(), groups_.end(), ref) == groups_.end()) groups_.push_back(ref);
}

void LayoutService::Remove(LayoutGroup& group) {
    const Ref<LayoutGroup> ref(&group);
    std::erase_if(groups_, [&](const Ref<LayoutGroup>& g) { return !g || g == ref; });
}

void LayoutService::SortDeepestFirst(std::vector<LayoutGroup*>& groups) {
    // Depth walks up the parents, so it is taken once per group here rather than in every
    // comparison.
    std::vector<std::pair<int, LayoutGroup*>> keyed;
    keyed.reserve(groups.size());
    for (LayoutGroup* g : groups) keyed.emplace_back(Depth(g->gameObject()), g);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (std::size_t i = 0; i < groups.size(); ++i) groups[i] = keyed[i].second;
}

void LayoutService::RebuildAll() {
    // The loop below dereferences the entries unchecked, so dead ones have to go first.
    std::erase_if(groups_, [](const Ref<LayoutGroup>& g) { return !g; });
    if (groups_.empty()) return;
    std::vector<LayoutGroup*> live;
    live.reserve(groups_.size());
    for (const Ref<LayoutGroup>& g : groups_)
        if (g->IsActiveAndEnabled()) live.push_back(g.Get());
    SortDeepestFirst(live);
    // The loop runs over a copy because a group enabled or disabled during a rebuild calls Add or
    // Remove, which change groups_.
    std::vector<Ref<LayoutGroup>> refs(live.begin(), live.end());
    for (const Ref<LayoutGroup>& g : refs)
        if (LayoutGroup* group = g.Get(); group && group->IsActiveAndEnabled()) group->Rebuild();
}

}  // namespace engine
