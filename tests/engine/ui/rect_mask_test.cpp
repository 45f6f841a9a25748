#include "engine/ui/rect_mask.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_raycast.h"
#include "tests/engine/ui/ui_test_scene.h"

using namespace engine;
using namespace engine::ui_test;

namespace {

// A scroll view 600 x 300 at the screen centre over a full-screen backdrop; its content
// lists ten 600 x 100 buttons "Row0".."Row9" from the top, so rows 0 to 2 show.
struct List {
    Engine e;
    UiTestDriver driver{e};
    GameObject* canvas = MakeCanvas(e, "Canvas");
    GameObject* backdrop = MakeImage(e, canvas, "Backdrop", {}, {1080, 1920});
    GameObject* view = MakeImage(e, canvas, "View", {}, {600, 300});
    GameObject* content = CreateUiObject(e, "Content", view);
    ScrollRect* scroll = view->AddComponent<ScrollRect>();
    RectMask* mask = view->AddComponent<RectMask>();
    std::vector<ClickCounter> clicks = std::vector<ClickCounter>(10);

    List() {
        RectTransform* r = content->GetComponent<RectTransform>();
        r->SetAnchors({0, 1}, {1, 1});
        r->SetPivot({0.5f, 1});
        r->SetSizeDelta({0, 0});
        content->AddComponent<VerticalLayoutGroup>()->SetChildControlWidth(true);
        content->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
        scroll->SetContent(r);
        scroll->SetHorizontal(false);
        scroll->SetInertia(false);
        for (int i = 0; i < 10; ++i) {
            Button* b = MakeButton(e, content, "Row" + std::to_string(i), {}, {600, 100});
            b->onClick.AddListener(&clicks[static_cast<std::size_t>(i)], &ClickCounter::OnClick);
        }
        e.Step(0.016f);
    }

    // The screen point of a row's centre, wherever it is now.
    Vector2 RowCentre(int i) { return *driver.ScreenCenterOf("Content/Row" + std::to_string(i)); }
    std::string HitAt(Vector2 p) {
        const UiHit hit = RaycastUi(e, p);
        return hit ? hit.gameObject->Name() : "nothing";
    }
    std::vector<std::string> Drawn() {
        std::vector<std::string> names;
        for (const UiDrawItem& item : BuildDrawList(e)) names.push_back(item.graphic->gameObject().Name());
        return names;
    }
    bool IsDrawn(const std::string& name) {
        const auto names = Drawn();
        return std::find(names.begin(), names.end(), name) != names.end();
    }
};

}  // namespace

TEST(RectMask, RowsOutsideTheViewportAreNeitherDrawnNorTappable) {
    List l;
    EXPECT_EQ(l.Drawn(), (std::vector<std::string>{"Backdrop", "View", "Row0", "Row1", "Row2"}));
    EXPECT_EQ(l.HitAt(l.RowCentre(1)), "Row1");
    // Row 5 lies below the view: the tap goes to what is under it, and clicks nothing.
    EXPECT_EQ(l.HitAt(l.RowCentre(5)), "Backdrop");
    l.driver.TapAt(l.RowCentre(5));
    EXPECT_EQ(l.clicks[5].clicks, 0);

    // Scrolled into view, it is both.
    l.scroll->SetVerticalNormalizedPosition(0.5f);  // content 1000 high: 350 up
    l.e.Step(0.016f);
    EXPECT_TRUE(l.IsDrawn("Row5"));
    EXPECT_FALSE(l.IsDrawn("Row0"));
    EXPECT_EQ(l.HitAt(l.RowCentre(5)), "Row5");
    l.driver.TapAt(l.RowCentre(5));
    EXPECT_EQ(l.clicks[5].clicks, 1);
    EXPECT_EQ(l.HitAt(l.RowCentre(0)), "Backdrop");
}

TEST(RectMask, APartlyShownRowIsClippedAtTheViewportEdge) {
    List l;
    l.scroll->SetVerticalNormalizedPosition(1.f - 50.f / 700.f);  // 50 up: row 3 half shown
    l.e.Step(0.016f);
    const Vector2 row3 = l.RowCentre(3);
    EXPECT_EQ(l.HitAt(row3 + Vector2{0, 25}), "Row3");   // its shown upper half
    EXPECT_EQ(l.HitAt(row3 - Vector2{0, 25}), "Backdrop");  // its hidden lower half
    bool found = false;
    for (const UiDrawItem& item : BuildDrawList(l.e)) {
        if (item.graphic->gameObject().Name() != "Row3") continue;
        found = true;
        EXPECT_TRUE(item.clipped);
        EXPECT_NEAR(item.clip.YMin(), 960.f - 150.f, 1e-3f);  // the view's bottom edge
        EXPECT_NEAR(item.clip.height, 300.f, 1e-3f);
    }
    EXPECT_TRUE(found);
}

TEST(RectMask, MasksNestAndADisabledMaskClipsNothing) {
    List l;
    // A second mask inside the first, 600 x 150 at the view's top: rows 0 and half of 1 show.
    GameObject* inner = CreateUiObject(l.e, "Inner", l.view);
    RectTransform* r = inner->GetComponent<RectTransform>();
    r->SetAnchors({0, 1}, {1, 1});
    r->SetPivot({0.5f, 1});
    r->SetSizeDelta({0, 150});
    inner->AddComponent<RectMask>();
    l.content->SetParent(inner);
    l.e.Step(0.016f);
    EXPECT_EQ(l.HitAt(l.RowCentre(0)), "Row0");
    EXPECT_EQ(l.HitAt(l.RowCentre(2)), "View");  // inside the outer mask only
    EXPECT_FALSE(l.IsDrawn("Row2"));

    inner->GetComponent<RectMask>()->SetEnabled(false);
    l.mask->SetEnabled(false);
    l.e.Step(0.016f);
    EXPECT_EQ(l.HitAt(l.RowCentre(5)), "Row5");
    EXPECT_TRUE(l.IsDrawn("Row9"));
}

TEST(RectMask, ADragOnARowScrollsAndDoesNotClick) {
    List l;
    const Vector2 from = l.RowCentre(1);
    l.driver.DragAt(from, from + Vector2{0, 200});
    EXPECT_EQ(l.clicks[1].clicks, 0);
    EXPECT_TRUE(l.IsDrawn("Row4"));
    EXPECT_EQ(l.HitAt(from), "Row3");  // the list moved up by two rows
}

TEST(RectMask, TheWheelScrollsTheViewUnderThePointer) {
    List l;
    EventSystem& events = l.e.Service<EventSystem>();
    l.scroll->SetScrollSensitivity(50.f);
    events.QueueScroll(0, Centre(), {0, -2});  // towards the user: further down the list
    l.e.Step(0.016f);
    EXPECT_EQ(l.HitAt(Centre({0, 150 - 1})), "Row1");
    events.QueueScroll(0, Centre({0, 600}), {0, -50});  // not over the view: nothing moves
    l.e.Step(0.016f);
    EXPECT_EQ(l.HitAt(Centre({0, 150 - 1})), "Row1");
    events.QueueScroll(0, Centre(), {0, -50});  // far past the end: held at the end
    l.e.Step(0.016f);
    EXPECT_NEAR(l.scroll->verticalNormalizedPosition(), 0.f, 1e-4f);
    EXPECT_EQ(l.HitAt(Centre({0, -150 + 1})), "Row9");
    events.QueueScroll(0, Centre(), {0, 100});
    l.e.Step(0.016f);
    EXPECT_NEAR(l.scroll->verticalNormalizedPosition(), 1.f, 1e-4f);
}

// Hit walks skip branches that hold no raycast target; whatever changes, the answer stays
// the one a full walk gives.
TEST(UiRaycastSkipping, FindsTargetsThatAppearInBranchesWithoutAny) {
    Engine e;
    GameObject* canvas = MakeCanvas(e, "Canvas");
    GameObject* panel = MakeRect(e, canvas, "Panel", {}, {400, 400});
    GameObject* label = MakeRect(e, panel, "Label", {}, {400, 400});
    Image* labelImage = label->AddComponent<Image>();
    labelImage->SetRaycastTarget(false);
    auto hit = [&] {
        const UiHit h = RaycastUi(e, Centre());
        return h ? h.gameObject->Name() : std::string("nothing");
    };
    EXPECT_EQ(hit(), "nothing");
    labelImage->SetRaycastTarget(true);
    EXPECT_EQ(hit(), "Label");
    labelImage->SetRaycastTarget(false);
    EXPECT_EQ(hit(), "nothing");

    GameObject* deep = MakeRect(e, label, "Deep", {}, {10, 10});
    EXPECT_EQ(hit(), "nothing");
    deep->AddComponent<Image>();  // a target added deep down
    EXPECT_EQ(hit(), "Deep");

    GameObject* elsewhere = MakeCanvas(e, "Elsewhere");
    GameObject* moved = MakeImage(e, elsewhere, "Moved", {}, {50, 50});
    deep->SetActive(false);
    e.Destroy(elsewhere->GetComponent<GraphicRaycaster>());
    EXPECT_EQ(hit(), "nothing");
    moved->SetParent(panel);  // a target moved into the branch
    moved->GetComponent<RectTransform>()->SetAnchoredPosition({});
    EXPECT_EQ(hit(), "Moved");
    deep->SetActive(true);
    moved->SetAsFirstSibling();
    EXPECT_EQ(hit(), "Deep");
}
