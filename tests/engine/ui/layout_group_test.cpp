/*
 * Checks where vertical and grid layout groups put their children, and how a ContentSizeFitter
 * resizes the group to match. Tests fill a Group scene, add the layout component, and compare
 * child rectangles measured from the group's top-left corner with sums worked out by hand. Values
 * set on the layout itself are read back at once, while changes to the children are read after a
 * Step or a ForceRebuild. Odd input such as NaN, infinity and the largest int is covered too.
 */
#include "engine/ui/layout_group.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/ui/ui_test_scene.h"

using namespace engine;
using namespace engine::ui_test;

namespace {

// A 600 x 1000 group at the screen centre; children are added with their own sizes.
struct Group {
    // The members initialise in this order, and it matters: the canvas needs the engine, and the
    // group needs both.
    Engine e;
    GameObject* canvas = MakeCanvas(e, "Canvas");
    GameObject* group = MakeRect(e, canvas, "Group", {}, {600, 1000});

    GameObject* Add(const std::string& name, Vector2 size) { return MakeRect(e, group, name, {}, size); }

    // Where a child sits: its top-left corner from the group's top-left corner (y downward),
    // and its size.
    static Rect Placed(GameObject* parent, GameObject* child) {
        const Rect p = parent->GetComponent<RectTransform>()->worldRect();
        const Rect c = child->GetComponent<RectTransform>()->worldRect();
        // World y grows upward, so the vertical offset is the difference of the top edges. The
        // group spans y 460 to 1460 on the 1080 x 1920 canvas; a child whose top is at 1430 gets y
        // = 30.
        return {c.x - p.x, p.YMax() - c.YMax(), c.width, c.height};
    }
    Rect Placed(GameObject* child) const { return Placed(group, child); }
    Vector2 GroupSize() const { return group->GetComponent<RectTransform>()->rect().Size(); }
};

void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.width, expected.width, 1e-3f) << what;
    EXPECT_NEAR(actual.height, expected.height, 1e-3f) << what;
}

}  // namespace

TEST(VerticalLayoutGroup, PlacesActiveChildrenBySiblingOrderWithPaddingAndSpacing) {
    Group g;
    GameObject* a = g.Add("A", {200, 100});
    GameObject* hidden = g.Add("Hidden", {200, 400});
    hidden->SetActive(false);
    GameObject* b = g.Add("B", {300, 50});
    GameObject* c = g.Add("C", {100, 80});
    c->GetComponent<RectTransform>()->SetPivot({0.2f, 0.9f});  // a pivot of its own changes nothing
    auto* layout = g.group->AddComponent<VerticalLayoutGroup>();
    // The order is left, right, top, bottom: the first row starts at (20, 30), and a width
    // controlled by the group is 600 - 20 - 10 = 570 further down.
    layout->SetPadding({20, 10, 30, 0});
    layout->SetSpacing(5);

    // There is no Step before these reads, so adding the layout and setting its values must be
    // enough to place the children. Tops add up as 30, then 30 + 100 + 5 = 135, then 135 + 50 + 5
    // = 190; the inactive child adds neither its height nor a spacing.
    ExpectRect(g.Placed(a), {20, 30, 200, 100}, "A");
    ExpectRect(g.Placed(b), {20, 135, 300, 50}, "B");
    ExpectRect(g.Placed(c), {20, 190, 100, 80}, "C");

    // Order, activity and width control are followed at the next frame.
    b->SetAsFirstSibling();
    hidden->SetActive(true);
    layout->SetChildControlWidth(true);
    g.e.Step(0.016f);
    // With B in front the tops are 30, 85, 190 and 595. Heights stay the children's own, since
    // width control alone is on.
    ExpectRect(g.Placed(b), {20, 30, 570, 50}, "B first");
    ExpectRect(g.Placed(a), {20, 85, 570, 100}, "A second");
    ExpectRect(g.Placed(hidden), {20, 190, 570, 400}, "Hidden now shown");
    ExpectRect(g.Placed(c), {20, 595, 570, 80}, "C last");

    // A destroyed child leaves no gap.
    g.e.Destroy(a);
    g.e.Step(0.016f);
    ExpectRect(g.Placed(hidden), {20, 85, 570, 400}, "Hidden after A is gone");
}

TEST(VerticalLayoutGroup, AlignsTheBlockInsideTheRectangle) {
    struct Case {
        TextAnchor alignment;
        Rect expected;  // of the one 100 x 200 child in the 600 x 1000 group
    };
    const Case cases[] = {
        {TextAnchor::UpperLeft, {0, 0, 100, 200}},
        {TextAnchor::UpperCenter, {250, 0, 100, 200}},
        {TextAnchor::MiddleRight, {500, 400, 100, 200}},
        {TextAnchor::LowerCenter, {250, 800, 100, 200}},
    };
    // A new scene for each case keeps one alignment from affecting the next. The free space is 500
    // x 800, so centre puts x at 250 and middle puts y at 400.
    for (const Case& k : cases) {
        Group g;
        GameObject* child = g.Add("Child", {100, 200});
        g.group->AddComponent<VerticalLayoutGroup>()->SetChildAlignment(k.alignment);
        ExpectRect(g.Placed(child), k.expected, "alignment " + std::to_string(static_cast<int>(k.alignment)));
    }
}

TEST(ContentSizeFitter, GrowsTheGroupToWhatItsChildrenNeed) {
    struct Case {
        int children;
        float height;  // padding 10 + 20, rows of 100, spacing 4
    };
    // Spacing goes between rows, so n rows have n - 1 gaps: 30 rows need 30 + 3000 + 29 * 4 =
    // 3146. With no rows the padding alone remains, and no negative gap is counted.
    const Case cases[] = {{0, 30}, {1, 130}, {3, 338}, {30, 3146}};
    for (const Case& k : cases) {
        Group g;
        RectTransform* r = g.group->GetComponent<RectTransform>();
        r->SetPivot({0.5f, 1.f});  // grows downward
        auto* layout = g.group->AddComponent<VerticalLayoutGroup>();
        layout->SetPadding({0, 0, 10, 20});
        layout->SetSpacing(4);
        auto* fitter = g.group->AddComponent<ContentSizeFitter>();
        fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
        const float top = r->worldRect().YMax();
        for (int i = 0; i < k.children; ++i) g.Add("Row" + std::to_string(i), {600, 100});
        g.e.Step(0.016f);
        EXPECT_NEAR(g.GroupSize().y, k.height, 1e-3f) << k.children << " children";
        EXPECT_NEAR(g.GroupSize().x, 600.f, 1e-3f) << "the width is not fitted";
        EXPECT_NEAR(r->worldRect().YMax(), top, 1e-3f) << "the top stays";
    }
}

TEST(GridLayoutGroup, FillsRowsFromTheTopLeft) {
    Group g;
    std::vector<GameObject*> cells;
    for (int i = 0; i < 7; ++i) cells.push_back(g.Add("Cell" + std::to_string(i), {10, 10}));
    cells[1]->SetActive(false);
    auto* grid = g.group->AddComponent<GridLayoutGroup>();
    grid->SetPadding({5, 0, 15, 0});
    grid->SetCellSize({100, 50});
    grid->SetSpacing({10, 20});
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount, 3);
    auto* fitter = g.group->AddComponent<ContentSizeFitter>();
    fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    fitter->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);

    // Six active cells: two rows of three; the inactive one keeps no place.
    ExpectRect(g.Placed(cells[0]), {5, 15, 100, 50}, "first");
    // Steps are cell plus spacing, 110 across and 70 down, so columns start at 5, 115 and 225 and
    // rows at 15 and 85. With cells[1] inactive, cells[2] takes the second place. The children's
    // own 10 x 10 size gives way to the cell size.
    ExpectRect(g.Placed(cells[2]), {115, 15, 100, 50}, "second");
    ExpectRect(g.Placed(cells[4]), {5, 85, 100, 50}, "fourth, on the next row");
    ExpectRect(g.Placed(cells[6]), {225, 85, 100, 50}, "last");
    EXPECT_NEAR(g.GroupSize().x, 5 + 320, 1e-3f);
    EXPECT_NEAR(g.GroupSize().y, 15 + 120, 1e-3f);
}

TEST(GridLayoutGroup, ColumnsFollowTheConstraint) {
    struct Case {
        GridLayoutGroup::Constraint constraint;
        int count;
        float width;
        int children;
        int columns;
    };
    using C = GridLayoutGroup::Constraint;
    const int many = std::numeric_limits<int>::max();
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Fixed rows divide the children and round up: 10 children in 3 rows need 4 columns. With the
    // largest int as row count, a plain (children + count - 1) / count would overflow, yet the
    // answer must be 1. A fixed column count is returned as it is, even when it exceeds the number
    // of children. A NaN width falls back to one column.
    const Case cases[] = {
        {C::Flexible, 1, 350, 10, 3},     // (350 + 10) / 110
        {C::Flexible, 1, 50, 10, 1},      // never fewer than one
        {C::Flexible, 1, 10000, 4, 4},    // never more than the children
        {C::Flexible, 1, inf, 4, 4},
        {C::Flexible, 1, nan, 4, 1},
        {C::FixedColumnCount, 2, 50, 10, 2},
        {C::FixedRowCount, 3, 50, 10, 4},
        {C::FixedRowCount, many, 50, 10, 1},
        {C::FixedColumnCount, many, 50, 10, many},
        {C::FixedRowCount, 0, 50, 10, 10},  // a count below one counts as one
    };
    for (const Case& k : cases) {
        Group g;
        auto* grid = g.group->AddComponent<GridLayoutGroup>();
        grid->SetCellSize({100, 100});
        grid->SetSpacing({10, 10});
        grid->SetConstraint(k.constraint, k.count);
        // Columns takes the child count and width as arguments, so the group can stay empty.
        EXPECT_EQ(grid->Columns(k.children, k.width), k.columns)
            << static_cast<int>(k.constraint) << " count " << k.count << " width " << k.width;
    }
}

TEST(LayoutGroup, SurvivesValuesThatAreNotNumbers) {
    Group g;
    GameObject* child = g.Add("Child", {100, 100});
    auto* grid = g.group->AddComponent<GridLayoutGroup>();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    grid->SetCellSize({nan, 1e30f});
    grid->SetSpacing({-1e30f, nan});
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount, std::numeric_limits<int>::max());
    g.group->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    auto* vertical = g.Add("List", {100, 100})->AddComponent<VerticalLayoutGroup>();
    vertical->SetSpacing(nan);
    vertical->SetPadding({nan, nan, nan, nan});
    g.e.Step(0.016f);
    // No position is checked, as none is meaningful here. The point is that Step returns despite
    // NaN, huge sizes and a huge column count, with the child still there.
    EXPECT_TRUE(child->Exists());
}

TEST(LayoutGroup, ForceRebuildLaysOutNestedGroupsInnerFirst) {
    Group g;
    auto* outer = g.group->AddComponent<VerticalLayoutGroup>();
    outer->SetSpacing(10);
    GameObject* inner = g.Add("Inner", {600, 0});
    auto* innerLayout = inner->AddComponent<VerticalLayoutGroup>();
    inner->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    GameObject* after = g.Add("After", {600, 50});
    (void)innerLayout;
    // Rows added and read in the same frame.
    for (int i = 0; i < 3; ++i) MakeRect(g.e, inner, "Row" + std::to_string(i), {}, {600, 40});
    // The inner group must be sized before the outer one places its children. Its height starts at
    // 0 and becomes 3 * 40 = 120, so After belongs at 120 + 10 = 130; going outer first would put
    // it at 10.
    LayoutGroup::ForceRebuild(*g.group);
    ExpectRect(g.Placed(inner), {0, 0, 600, 120}, "inner sized by its rows");
    ExpectRect(g.Placed(after), {0, 130, 600, 50}, "placed below the grown inner group");
}
