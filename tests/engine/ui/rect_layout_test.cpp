/*
 * Checks the path from anchors to screen pixels: ResolveRect turns a parent rectangle and anchor
 * settings into a local rectangle, CanvasScaleFactor gives the pixels per canvas unit, and
 * RectTransform combines both down the parent chain. The first two are tested as plain functions
 * with tables, the last on small scenes. Local rectangles are measured from the object's own
 * pivot, world ones from the bottom-left of the screen, with y upward in both. Later tests also go
 * the other way, from a Transform or screen position back to the anchored position.
 */
#include "engine/ui/rect_layout.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "tests/engine/ui/ui_test_scene.h"

using namespace engine;
using namespace engine::ui_test;

namespace {

void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_FLOAT_EQ(r.x, x);
    EXPECT_FLOAT_EQ(r.y, y);
    EXPECT_FLOAT_EQ(r.width, w);
    EXPECT_FLOAT_EQ(r.height, h);
}

}  // namespace

TEST(ResolveRect, Table) {
    struct Case {
        const char* name;
        Rect parent;
        Vector2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
        Rect expected;
    };
    const Rect p{-500.f, -1000.f, 1000.f, 2000.f};  // a parent seen from its centre pivot
    // Size is the anchor span times the parent's size, plus the size delta. The pivot point sits
    // at the pivot's share of the anchor span, plus the anchored position. For the strip on the
    // top edge, the width is 1000 + 0 and the height 0 + 150; its pivot is at y 1000 - 10 = 990,
    // and as the pivot is the top, the bottom is 990 - 150 = 840.
    const Case cases[] = {
        {"point at centre", p, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {-100, -50, 200, 100}},
        {"point at centre moved", p, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {30, -40}, {200, 100}, {-70, -90, 200, 100}},
        {"point bottom-left, pivot bottom-left", p, {0, 0}, {0, 0}, {0, 0}, {10, 20}, {50, 60}, {-490, -980, 50, 60}},
        {"point top-right, pivot top-right", p, {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {50, 60}, {440, 920, 50, 60}},
        {"pivot top-left at centre anchor", p, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {0, 0}, {100, 100}, {0, -100, 100, 100}},
        {"full stretch", p, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, p},
        {"stretch with inset (negative size delta)", p, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -200}, {-450, -900, 900, 1800}},
        {"stretch, size delta and pivot 0 shift", p, {0, 0}, {1, 1}, {0, 0}, {5, 5}, {-100, -100}, {-495, -995, 900, 1900}},
        {"horizontal stretch on top edge", p, {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 150}, {-500, 840, 1000, 150}},
        {"vertical stretch on left edge", p, {0, 0}, {0, 1}, {0, 0.5f}, {20, 0}, {80, 0}, {-480, -1000, 80, 2000}},
        {"anchors in the middle band", p, {0.25f, 0.25f}, {0.75f, 0.75f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {-250, -500, 500, 1000}},
        {"parent at origin (pivot bottom-left)", {0, 0, 300, 300}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, {100, 100, 100, 100}},
        {"empty parent: stretch gives the size delta", {0, 0, 0, 0}, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {40, 30}, {-20, -15, 40, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Rect r = ResolveRect(c.parent, c.anchorMin, c.anchorMax, c.pivot, c.anchored, c.sizeDelta);
        ExpectRect(r, c.expected.x, c.expected.y, c.expected.width, c.expected.height);
    }
}

TEST(ResolveRect, NanStaysNanWithoutTrapping) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // With an anchor of 0 in place of NaN the rectangle would fill the parent and hold (50, 50).
    // NaN compares false with any number, and such a rectangle must report that it contains no
    // point.
    const Rect r = ResolveRect({0, 0, 100, 100}, {nan, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    EXPECT_FALSE(r.Contains({50.f, 50.f}));
}

TEST(CanvasScaleFactor, Table) {
    struct Case {
        Vector2 screen, reference;
        float match, expected;
    };
    // Match 0 takes the width ratio, 1 the height ratio. At 0.5 the ratios 1.333 and 1 blend to
    // their geometric mean, about 1.155, where a linear blend would give 1.167. A zero screen or
    // reference size gives 1 rather than a division by zero.
    const Case cases[] = {
        {{1080, 1920}, {1080, 1920}, 0.f, 1.f},
        {{540, 960}, {1080, 1920}, 0.f, 0.5f},
        {{540, 960}, {1080, 1920}, 1.f, 0.5f},
        {{1080, 2340}, {1080, 1920}, 0.f, 1.f},           // a taller phone keeps the width
        {{1080, 2340}, {1080, 1920}, 1.f, 2340.f / 1920.f},
        {{1440, 1920}, {1080, 1920}, 0.5f, std::sqrt(1440.f / 1080.f)},  // log-space blend
        {{1080, 1920}, {0, 1920}, 0.f, 1.f},               // bad reference
        {{0, 0}, {1080, 1920}, 0.f, 1.f},                  // bad screen
        {{540, 960}, {1080, 1920}, 7.f, 0.5f},             // match clamped
    };
    for (const Case& c : cases) EXPECT_NEAR(CanvasScaleFactor(c.screen, c.reference, c.match), c.expected, 1e-5f);
}

class RectTransformTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so a changed resolution does not carry over.
    Engine e;
};

TEST_F(RectTransformTest, RootUnderCanvasResolvesAgainstTheReferenceRect) {
    GameObject* canvas = MakeCanvas(e, "Canvas");
    GameObject* panel = CreateUiObject(e, "Panel", canvas);
    RectTransform* r = panel->GetComponent<RectTransform>();
    r->StretchToParent();
    ExpectRect(r->parentRect(), -540, -960, 1080, 1920);
    ExpectRect(r->worldRect(), 0, 0, 1080, 1920);
    // Corners run clockwise from the bottom-left.
    const auto corners = r->GetWorldCorners();
    EXPECT_EQ(corners[0], (Vector3{0, 0, 0}));
    EXPECT_EQ(corners[1], (Vector3{0, 1920, 0}));
    EXPECT_EQ(corners[2], (Vector3{1080, 1920, 0}));
    EXPECT_EQ(corners[3], (Vector3{1080, 0, 0}));
}

TEST_F(RectTransformTest, NestedParentsAndScreenScale) {
    e.Service<ScreenService>().SetResolution(540, 960);  // half size: scale 0.5
    GameObject* canvas = MakeCanvas(e, "Canvas");
    GameObject* bar = CreateUiObject(e, "Bar", canvas);
    RectTransform* barRect = bar->GetComponent<RectTransform>();
    barRect->SetAnchors({0, 1}, {1, 1});  // a 200-high strip along the top
    barRect->SetPivot({0.5f, 1});
    barRect->SetSizeDelta({0, 200});
    GameObject* icon = CreateUiObject(e, "Icon", bar);
    RectTransform* iconRect = icon->GetComponent<RectTransform>();
    iconRect->SetAnchors({0, 0}, {0, 0});
    iconRect->SetPivot({0, 0});
    iconRect->SetAnchoredPosition({10, 20});
    iconRect->SetSizeDelta({100, 50});

    // The pivot is at the top middle, so the bar's own rectangle reaches from y -200 to 0. The
    // icon resolves against that same rectangle, unscaled; the canvas scale enters in worldRect.
    ExpectRect(barRect->rect(), -540, -200, 1080, 200);
    ExpectRect(iconRect->parentRect(), -540, -200, 1080, 200);
    // Canvas units: the bar spans y 1720..1920, the icon sits at (10, 1740); on screen half that.
    ExpectRect(iconRect->worldRect(), 5, 870, 50, 25);
    EXPECT_EQ(iconRect->position(), (Vector3{5, 870, 0}));
}

TEST_F(RectTransformTest, ScaleAndRotationComeFromTheTransform) {
    GameObject* canvas = MakeCanvas(e, "Canvas");
    GameObject* box = MakeRect(e, canvas, "Box", {100, 0}, {200, 100});
    RectTransform* r = box->GetComponent<RectTransform>();
    box->transform().SetLocalScale({2, 2, 1});
    Rect w = r->worldRect();
    ExpectRect(w, 640 - 200, 960 - 100, 400, 200);
    r->SetLocalScale({1, 1, 1});
    r->SetLocalRotationZ(90.f);  // counter-clockwise: width now runs up the screen
    w = r->worldRect();
    EXPECT_NEAR(w.width, 100.f, 1e-3f);
    EXPECT_NEAR(w.height, 200.f, 1e-3f);
    // Corners belong to the object, not the screen. Corner 0 is (-100, -50) from the pivot; a
    // quarter turn makes it (50, -100), which is to the lower right of (640, 960).
    const auto corners = r->GetWorldCorners();
    EXPECT_NEAR(corners[0].x, 640 + 50, 1e-3f);  // bottom-left corner turned to the lower right
    EXPECT_NEAR(corners[0].y, 960 - 100, 1e-3f);
    EXPECT_NEAR(r->rotationZ(), 90.f, 1e-3f);
}

TEST_F(RectTransformTest, TransformPositionFollowsLayoutAndMovesIt) {
    GameObject* canvas = MakeCanvas(e, "Canvas");
    GameObject* box = MakeRect(e, canvas, "Box", {100, 50}, {20, 20});
    RectTransform* r = box->GetComponent<RectTransform>();
    EXPECT_EQ(box->transform().LocalPosition(), (Vector3{100, 50, 0}));
    e.Step(0.016f);
    EXPECT_EQ(box->transform().Position(), (Vector3{640, 1010, 0}));
    // Moving the Transform moves the rectangle by as much.
    box->transform().SetLocalPosition({130, 40, 0});
    EXPECT_EQ(r->anchoredPosition(), (Vector2{130, 40}));
    EXPECT_EQ(r->position(), (Vector3{670, 1000, 0}));
    box->transform().SetPosition({540, 960, 0});
    EXPECT_EQ(r->anchoredPosition(), (Vector2{0, 0}));
    // A parent's size change reaches the Transform at the next frame.
    r->SetAnchors({1, 1}, {1, 1});
    // The anchored position is still zero, so the local position is now the parent's top-right
    // corner measured from its centre, and it is current without a Step.
    EXPECT_EQ(box->transform().LocalPosition(), (Vector3{540, 960, 0}));
    canvas->GetComponent<Canvas>()->SetReferenceResolution({2160, 3840});
    e.Step(0.016f);
    EXPECT_EQ(box->transform().LocalPosition(), (Vector3{1080, 1920, 0}));
    // The larger reference halves the canvas scale, so the local position doubles while the pixel
    // position stays: 540 + 1080 * 0.5 = 1080.
    EXPECT_EQ(r->position(), (Vector3{1080, 1920, 0}));
    EXPECT_EQ(r->anchoredPosition(), (Vector2{0, 0}));
}

TEST_F(RectTransformTest, TransformsAreInScreenPixelsFromTheStart) {
    GameObject* canvas = MakeCanvas(e, "Canvas");
    GameObject* box = MakeRect(e, canvas, "Box", {-540, -960}, {10, 10});
    // No Step has run yet: positions must be right as soon as the objects exist. The box is offset
    // by exactly half the canvas, so it lands on the screen's origin.
    EXPECT_EQ(canvas->transform().Position(), (Vector3{540, 960, 0}));
    EXPECT_EQ(box->transform().Position(), Vector3::Zero());
}

TEST_F(RectTransformTest, OffsetsAndSizeWithAnchors) {
    GameObject* canvas = MakeCanvas(e, "Canvas");
    RectTransform* r = CreateUiObject(e, "Panel", canvas)->GetComponent<RectTransform>();
    r->StretchToParent();
    r->SetOffsetMin({10, 20});
    r->SetOffsetMax({-30, -40});
    EXPECT_EQ(r->offsetMin(), (Vector2{10, 20}));
    EXPECT_EQ(r->offsetMax(), (Vector2{-30, -40}));
    ExpectRect(r->worldRect(), 10, 20, 1040, 1860);
    // The anchors already span 1080, so a width of 500 needs a size delta of 500 - 1080 = -580.
    r->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 500);
    EXPECT_FLOAT_EQ(r->rect().width, 500);
    EXPECT_FLOAT_EQ(r->sizeDelta().x, -580);
}

TEST_F(RectTransformTest, SetPositionPlacesThePivotOnScreen) {
    GameObject* canvas = MakeCanvas(e, "Canvas");
    GameObject* panel = MakeRect(e, canvas, "Panel", {0, 0}, {400, 400});
    panel->transform().SetLocalScale({2, 2, 1});
    RectTransform* child = MakeRect(e, panel, "Child", {0, 0}, {10, 10})->GetComponent<RectTransform>();
    child->SetPosition({740, 960, 0});
    EXPECT_EQ(child->anchoredPosition(), (Vector2{100, 0}));  // 200 screen px = 100 local units
    EXPECT_EQ(child->InverseTransformPoint({740, 960, 0}), (Vector3{0, 0, 0}));
    // The panel's scale of 2 applies to the hit area as well: the 10 unit child covers 20 pixels,
    // x 730 to 750, so 745 is inside and 751 is not.
    EXPECT_TRUE(child->ContainsScreenPoint({745, 965}));
    EXPECT_FALSE(child->ContainsScreenPoint({751, 960}));
}

TEST_F(RectTransformTest, ObjectOutsideAnyCanvasUsesItsOwnSpace) {
    RectTransform* r = CreateUiObject(e, "Loose")->GetComponent<RectTransform>();
    r->SetSizeDelta({10, 20});
    // Without a canvas there is no scale or screen offset: the pivot stays at the origin with half
    // the size on either side. The root canvas is null here, so code that uses it has to check.
    ExpectRect(r->worldRect(), -5, -10, 10, 20);
    EXPECT_EQ(r->rootCanvas(), nullptr);
}
