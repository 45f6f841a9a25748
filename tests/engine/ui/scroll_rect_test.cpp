/*
 * Drives a vertical ScrollRect with simulated fingers and checks where its content ends up. The
 * fixture builds the canvas, view, content and one button row, and each test then drags through
 * the driver or sets the normalized position directly. The content's anchored y is the measure
 * throughout: 0 shows the top and 2000 - 800 = 1200 shows the bottom. Inertia is off unless a test
 * turns it on, so a drag's result depends on finger travel alone.
 */
#include "engine/ui/scroll_rect.h"

#include <gtest/gtest.h>

#include "tests/engine/ui/ui_test_scene.h"

using namespace engine;
using namespace engine::ui_test;

namespace {

// A 600 x 800 vertical list view at the screen centre whose content is 600 x 2000, top-aligned,
// with a button at the content's top.
class ScrollRectTest : public ::testing::Test {
protected:
    ScrollRectTest() {
        GameObject* viewObject = MakeImage(e, canvas, "List", {}, {600, 800});
        scroll = viewObject->AddComponent<ScrollRect>();
        GameObject* contentObject = CreateUiObject(e, "Content", viewObject);
        content = contentObject->GetComponent<RectTransform>();
        // Anchored along the view's whole top edge, so a width delta of 0 means the view's 600.
        // With the pivot at the top as well, an anchored y of 0 lines up both tops and a larger y
        // moves the content up.
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 2000});
        scroll->SetContent(content);
        scroll->SetHorizontal(false);
        scroll->SetInertia(false);
        row = MakeButton(e, contentObject, "Row", {}, {600, 100});
        RectTransform* r = row->gameObject().GetComponent<RectTransform>();
        // Hangs the row from the content's top edge, so at rest it covers y 300 to 400 above the
        // screen centre.
        r->SetAnchors({0.5f, 1}, {0.5f, 1});
        r->SetPivot({0.5f, 1});
        row->onClick.AddListener(&counter, &ClickCounter::OnClick);
        scroll->onValueChanged.AddListener(&OnScrolled);
        // The counter is static and outlives a test, so it is cleared here, after the setup calls
        // that might have raised the event.
        scrolled = 0;
    }

    static void OnScrolled(Vector2) { ++scrolled; }
    static inline int scrolled = 0;

    // Declared first because the driver and the canvas are initialized from it, and so that it is
    // destroyed after them.
    Engine e;
    UiTestDriver driver{e};
    GameObject* canvas = MakeCanvas(e, "Canvas");
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    Button* row = nullptr;
    ClickCounter counter;
};

}  // namespace

TEST_F(ScrollRectTest, NormalizedPositionReadsAndSetsClamped) {
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.f);  // top
    scroll->SetVerticalNormalizedPosition(0.f);
    EXPECT_NEAR(content->anchoredPosition().y, 1200.f, 1e-3f);   // bottom of the content at the view's bottom
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.f, 1e-5f);
    scroll->SetVerticalNormalizedPosition(0.25f);
    // (1 - 0.25) x 1200 = 900: the normalized value runs from 1 at the top to 0 at the bottom,
    // against the direction of y.
    EXPECT_NEAR(content->anchoredPosition().y, 900.f, 1e-3f);
    scroll->SetVerticalNormalizedPosition(7.f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.f, 1e-5f);
    scroll->SetVerticalNormalizedPosition(-3.f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.f, 1e-5f);
    // One event for each of the four sets above; the out-of-range ones count too, since clamping 7
    // to 1 and -3 to 0 still moved the content.
    EXPECT_EQ(scrolled, 4);
    // A content no larger than the view does not move.
    content->SetSizeDelta({0, 500});
    content->SetAnchoredPosition({0, 0});
    scroll->SetVerticalNormalizedPosition(0.f);
    EXPECT_NEAR(content->anchoredPosition().y, 0.f, 1e-5f);
}

TEST_F(ScrollRectTest, DraggingMovesTheContentWithinBounds) {
    driver.DragAt(Centre({0, -300}), Centre({0, 100}), 8);  // finger up by 400: content up by 400
    EXPECT_NEAR(content->anchoredPosition().y, 400.f, 1e-3f);
    EXPECT_EQ(content->anchoredPosition().x, 0.f);
    driver.DragAt(Centre({0, 300}), Centre({0, -300}), 6);  // pulling down past the top stays at the top
    EXPECT_NEAR(content->anchoredPosition().y, 0.f, 1e-3f);
    // Two drags of 700 ask for 1400 in total, which is held at 1200.
    driver.DragAt(Centre({0, -350}), Centre({0, 350}), 6);
    driver.DragAt(Centre({0, -350}), Centre({0, 350}), 6);
    EXPECT_NEAR(content->anchoredPosition().y, 1200.f, 1e-3f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.f, 1e-5f);
}

TEST_F(ScrollRectTest, DragStartingOnAButtonCancelsItsClick) {
    std::vector<std::string> log;
    row->gameObject().AddComponent<TapRecorder>()->log = &log;
    const Vector2 onRow = Centre({0, 350});
    driver.TapAt(onRow);
    EXPECT_EQ(counter.clicks, 1);
    log.clear();
    driver.PressAt(onRow);
    // The content is already at its top and cannot follow the finger down, so the row stays in
    // place and the release below happens over it. Only the drag can be what prevents the click.
    driver.MoveTo(onRow + Vector2{0, -30});
    EXPECT_EQ(log, (std::vector<std::string>{"Row.Down#0", "Row.Up#0"}));  // released when the drag began
    EXPECT_FALSE(row->IsPressed());
    driver.MoveTo(onRow);
    driver.ReleaseAt(onRow);
    EXPECT_EQ(counter.clicks, 1);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(ScrollRectTest, SecondFingerDoesNotScroll) {
    driver.PressAt(Centre({-100, -300}), 0);
    driver.MoveTo(Centre({-100, -200}), 0);
    const float afterFirst = content->anchoredPosition().y;
    driver.PressAt(Centre({100, -300}), 1);
    driver.MoveTo(Centre({100, 0}), 1);
    // The second finger moved 300 while the first still held the drag, and none of it reached the
    // content.
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, afterFirst);
    driver.Release(0);
    driver.Release(1);
    EXPECT_FALSE(scroll->IsDragging());
}

TEST_F(ScrollRectTest, InertiaGlidesThenStopsAtTheEdge) {
    scroll->SetInertia(true);
    driver.DragAt(Centre({0, -300}), Centre({0, -100}), 4);
    const float released = content->anchoredPosition().y;
    driver.Step(10);
    EXPECT_GT(content->anchoredPosition().y, released);
    driver.Step(600);
    // The velocity has to be exactly zero, not just small, whether the glide ran out or met the
    // limit at 1200.
    EXPECT_EQ(scroll->velocity(), Vector2::Zero());
    EXPECT_LE(content->anchoredPosition().y, 1200.f + 1e-3f);
}

TEST_F(ScrollRectTest, HiddenCanvasMidDragStillEndsTheDrag) {
    driver.PressAt(Centre());
    driver.MoveTo(Centre({0, 50}));
    EXPECT_TRUE(scroll->IsDragging());
    // Disabled between press and release: the release must still reach the scroll rect, or it
    // would go on believing it is dragged.
    canvas->GetComponent<Canvas>()->SetEnabled(false);
    driver.ReleaseAt(Centre({0, 50}));
    EXPECT_FALSE(scroll->IsDragging());
}
