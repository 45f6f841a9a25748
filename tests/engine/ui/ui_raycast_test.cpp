/*
 * Checks which object RaycastUi reports for a screen point. The topmost graphic that can take a
 * hit wins, so the tests put images over each other, change one property and see whether the hit
 * stays, falls through to what lies beneath or finds nothing. They cover stacking between
 * canvases, draw order within one, nested canvases, and rectangles that are turned, scaled or
 * fitted to another screen size. A UiHit converts to false when nothing was hit, which is why the
 * helpers test it before reading its object.
 */
#include "engine/ui/ui_raycast.h"

#include <functional>
#include <gtest/gtest.h>

#include "engine/ui/screen.h"
#include "tests/engine/ui/ui_test_scene.h"

using namespace engine;
using namespace engine::ui_test;

namespace {

// Two canvases, one over the other, each with a full-size image at the screen centre:
// "Top/TopImage" (order 1) over "Bottom/BottomImage" (order 0).
struct Stack {
    // Comes before the canvases and images, whose initializers create their objects in it.
    Engine e;
    GameObject* bottom = MakeCanvas(e, "Bottom", 0);
    GameObject* bottomImage = MakeImage(e, bottom, "BottomImage", {}, {400, 400});
    GameObject* top = MakeCanvas(e, "Top", 1);
    GameObject* topImage = MakeImage(e, top, "TopImage", {}, {400, 400});

    std::string HitName(Vector2 at = Centre()) {
        // A miss is turned into a name of its own, so that a case can expect it like any other
        // result.
        const UiHit hit = RaycastUi(e, at);
        return hit ? hit.gameObject->Name() : "nothing";
    }
};

}  // namespace

TEST(UiRaycast, WhatPassesThroughTheTopCanvas) {
    struct Case {
        const char* name;
        std::function<void(Stack&)> change;
        const char* expected;
    };
    // Each case makes a single change to the scene. "BottomImage" means the change let the point
    // through the top canvas, "TopImage" that it still blocks. Transparency and a group that is
    // not interactable do not let it through; only a group that gives up blocking does.
    const Case cases[] = {
        {"nothing changed: top wins", [](Stack&) {}, "TopImage"},
        {"top canvas disabled", [](Stack& s) { s.top->GetComponent<Canvas>()->SetEnabled(false); }, "BottomImage"},
        {"top canvas object inactive", [](Stack& s) { s.top->SetActive(false); }, "BottomImage"},
        {"top canvas without raycaster", [](Stack& s) { s.e.Destroy(s.top->GetComponent<GraphicRaycaster>()); }, "BottomImage"},
        {"top raycaster disabled", [](Stack& s) { s.top->GetComponent<GraphicRaycaster>()->SetEnabled(false); }, "BottomImage"},
        {"top image inactive", [](Stack& s) { s.topImage->SetActive(false); }, "BottomImage"},
        {"top image not a raycast target", [](Stack& s) { s.topImage->GetComponent<Image>()->SetRaycastTarget(false); }, "BottomImage"},
        {"top image component disabled", [](Stack& s) { s.topImage->GetComponent<Image>()->SetEnabled(false); }, "BottomImage"},
        {"top group lets taps through",
         [](Stack& s) { s.top->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false); }, "BottomImage"},
        {"top group not interactable still blocks",
         [](Stack& s) { s.top->AddComponent<CanvasGroup>()->SetInteractable(false); }, "TopImage"},
        {"top group fully transparent still blocks", [](Stack& s) { s.top->AddComponent<CanvasGroup>()->SetAlpha(0.f); }, "TopImage"},
        {"disabled non-blocking group counts as absent",
         [](Stack& s) {
             auto* g = s.top->AddComponent<CanvasGroup>();
             g->SetBlocksRaycasts(false);
             // With its group enabled this would be the "lets taps through" case; disabling the
             // component cancels the setting.
             g->SetEnabled(false);
         },
         "TopImage"},
        {"child group ignoring a non-blocking parent blocks again",
         [](Stack& s) {
             s.top->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
             // Without this flag the parent's non-blocking setting would reach the image and the
             // point would fall to BottomImage.
             s.topImage->AddComponent<CanvasGroup>()->SetIgnoreParentGroups(true);
         },
         "TopImage"},
        {"sorting order swapped", [](Stack& s) { s.bottom->GetComponent<Canvas>()->SetSortingOrder(5); }, "BottomImage"},
        {"equal order: the later canvas is on top", [](Stack& s) { s.top->GetComponent<Canvas>()->SetSortingOrder(0); }, "TopImage"},
        {"both hidden", [](Stack& s) {
             s.top->GetComponent<Canvas>()->SetEnabled(false);
             s.bottom->GetComponent<Canvas>()->SetEnabled(false);
         }, "nothing"},
        {"top image moved away", [](Stack& s) { s.topImage->GetComponent<RectTransform>()->SetAnchoredPosition({500, 0}); }, "BottomImage"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, so that one change cannot affect the next.
        Stack s;
        c.change(s);
        EXPECT_EQ(s.HitName(), c.expected);
    }
}

TEST(UiRaycast, DrawOrderInsideACanvas) {
    Engine e;
    GameObject* canvas = MakeCanvas(e, "Canvas");
    GameObject* first = MakeImage(e, canvas, "First", {}, {300, 300});
    GameObject* second = MakeImage(e, canvas, "Second", {50, 0}, {300, 300});
    GameObject* child = MakeImage(e, first, "ChildOfFirst", {}, {50, 50});
    auto hit = [&](Vector2 at) {
        const UiHit h = RaycastUi(e, at);
        return h ? h.gameObject->Name() : std::string("nothing");
    };
    // First covers x -150 to 150 and Second -100 to 200, so both contain the centre, as does
    // First's 50 x 50 child.
    EXPECT_EQ(hit(Centre()), "Second");               // later sibling over the earlier one and its children
    EXPECT_EQ(hit(Centre({-140, 0})), "First");       // only the first reaches there
    // Puts Second beneath First and its child, though its position on the screen is the same.
    second->SetAsFirstSibling();
    EXPECT_EQ(hit(Centre()), "ChildOfFirst");         // a child draws over its parent
    child->GetComponent<Image>()->SetRaycastTarget(false);
    EXPECT_EQ(hit(Centre()), "First");
    // First reaches up to y 150. With the upper edge left out, two rectangles that share an edge
    // never both claim a point on it.
    EXPECT_EQ(hit(Centre({0, 150})), "nothing");      // max edges are outside
    EXPECT_EQ(hit(Centre({0, 149.9f})), "First");
}

TEST(UiRaycast, NestedCanvases) {
    Engine e;
    GameObject* root = MakeCanvas(e, "Root");
    GameObject* screenA = MakeCanvas(e, "ScreenA");  // nested below: drawn in place
    screenA->SetParent(root);
    // Makes the nested canvas fill the root, so that its centred image lies under the same screen
    // point as the root's.
    screenA->GetComponent<RectTransform>()->StretchToParent();
    MakeImage(e, screenA, "A", {}, {300, 300});
    GameObject* under = MakeImage(e, root, "AfterA", {}, {300, 300});
    auto hit = [&] {
        const UiHit h = RaycastUi(e, Centre());
        return h ? h.gameObject->Name() : std::string("nothing");
    };
    EXPECT_EQ(hit(), "AfterA");
    under->SetActive(false);
    EXPECT_EQ(hit(), "A");
    screenA->GetComponent<Canvas>()->SetEnabled(false);  // hides its whole branch
    EXPECT_EQ(hit(), "nothing");
    screenA->GetComponent<Canvas>()->SetEnabled(true);
    e.Destroy(screenA->GetComponent<GraphicRaycaster>());  // every canvas needs its own
    // The root still has its raycaster, but it does not answer for graphics that belong to the
    // nested canvas.
    EXPECT_EQ(hit(), "nothing");
    screenA->AddComponent<GraphicRaycaster>();
    under->SetActive(true);
    Canvas* a = screenA->GetComponent<Canvas>();
    a->SetOverrideSorting(true);  // stacked on its own, over the root (order 0, created later)
    a->SetSortingOrder(1);
    EXPECT_EQ(hit(), "A");
    // Now below the root's order of 0, so the whole nested canvas goes behind the root's own
    // images.
    a->SetSortingOrder(-1);
    EXPECT_EQ(hit(), "AfterA");
    // Overriding the sorting changes only the stacking; the nested canvas is still hidden along
    // with its parent.
    root->GetComponent<Canvas>()->SetEnabled(false);  // a hidden parent canvas hides it too
    under->SetActive(false);
    EXPECT_EQ(hit(), "nothing");
}

TEST(UiRaycast, RotatedAndScaledRectangles) {
    Engine e;
    GameObject* canvas = MakeCanvas(e, "Canvas");
    GameObject* bar = MakeImage(e, canvas, "Bar", {}, {400, 20});
    // The bar reaches 200 to each side but only 10 up and down. A quarter turn swaps the two, so
    // the same pair of points must swap results.
    EXPECT_TRUE(RaycastUi(e, Centre({190, 0})));
    EXPECT_FALSE(RaycastUi(e, Centre({0, 190})));
    bar->transform().SetLocalEulerAngles({0, 0, 90});
    EXPECT_FALSE(RaycastUi(e, Centre({190, 0})));
    EXPECT_TRUE(RaycastUi(e, Centre({0, 190})));
    bar->transform().SetLocalScale({0, 1, 1});  // degenerate: hit by nothing
    EXPECT_FALSE(RaycastUi(e, Centre()));
}

TEST(UiRaycast, ChildrenOfATurnedAndScaledPanel) {
    Engine e;
    GameObject* canvas = MakeCanvas(e, "Canvas");
    GameObject* panel = MakeRect(e, canvas, "Panel", {}, {10, 10});  // no graphic: only carries the child
    GameObject* child = MakeImage(e, panel, "Child", {100, 0}, {20, 20});
    EXPECT_EQ(RaycastUi(e, Centre({100, 0})).gameObject, child);
    panel->transform().SetLocalEulerAngles({0, 0, 90});  // the child swings up above the centre
    EXPECT_FALSE(RaycastUi(e, Centre({100, 0})));
    // A positive z angle turns counter-clockwise, taking the child's offset from (100, 0) to (0,
    // 100).
    EXPECT_EQ(RaycastUi(e, Centre({0, 100})).gameObject, child);
    panel->transform().SetLocalScale({2, 2, 1});
    // The parent's scale doubles the offset as well as the size: the child is now centred 200
    // above the middle and reaches 20 pixels each way. That is why 15 off the centre hits and 25
    // off misses.
    EXPECT_EQ(RaycastUi(e, Centre({0, 200})).gameObject, child);
    EXPECT_EQ(RaycastUi(e, Centre({15, 215})).gameObject, child);  // 20 units wide, 40 pixels
    EXPECT_FALSE(RaycastUi(e, Centre({25, 200})));
}

TEST(UiRaycast, FollowsTheScreenSize) {
    Engine e;
    // Half the default 1080 x 1920 in each direction, so the canvas shows its units at half size.
    e.Service<ScreenService>().SetResolution(540, 960);
    GameObject* canvas = MakeCanvas(e, "Canvas");
    GameObject* corner = CreateUiObject(e, "Corner", canvas);
    RectTransform* r = corner->GetComponent<RectTransform>();
    r->SetAnchors({1, 1}, {1, 1});
    r->SetPivot({1, 1});
    r->SetSizeDelta({200, 200});
    corner->AddComponent<Image>();
    EXPECT_TRUE(RaycastUi(e, {539, 959}));
    // The 200 unit square covers 100 pixels here, from (440, 860) up to the screen's corner at
    // (540, 960). At scale 1 it would begin at x 340, and the miss at 439 would be a hit.
    EXPECT_TRUE(RaycastUi(e, {441, 861}));
    EXPECT_FALSE(RaycastUi(e, {439, 861}));
}
