/*
 * Checks the list of items BuildDrawList produces from a scene: which graphics are in it, in what
 * order, and with what colour and corners. Items come back to front, by canvas sorting order first
 * and by hierarchy within a canvas. Disabled, inactive and fully transparent graphics are left
 * out, so comparing the names covers order and filtering at once.
 */
#include "engine/ui/ui_draw_list.h"

#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "tests/engine/ui/ui_test_scene.h"

using namespace engine;
using namespace engine::ui_test;

namespace {

std::vector<std::string> Names(const std::vector<UiDrawItem>& items) {
    std::vector<std::string> out;
    for (const UiDrawItem& i : items) out.push_back(i.graphic->gameObject().Name());
    return out;
}

}  // namespace

TEST(UiDrawList, CanvasesInStackingOrderThenHierarchyOrder) {
    Engine e;
    // Created first but sorted last, so creation order alone could not give the expected result.
    GameObject* high = MakeCanvas(e, "High", 5);
    MakeImage(e, high, "H1");
    GameObject* low = MakeCanvas(e, "Low", -1);
    GameObject* panel = MakeImage(e, low, "Panel");
    MakeImage(e, panel, "PanelChild");
    MakeImage(e, low, "After");
    GameObject* hidden = MakeCanvas(e, "Hidden", 0);
    MakeImage(e, hidden, "Invisible");
    hidden->GetComponent<Canvas>()->SetEnabled(false);
    GameObject* noRaycaster = MakeCanvas(e, "NoRaycaster", 0, false);  // drawn, just not tappable
    CreateUiObject(e, "Label", noRaycaster)->AddComponent<Text>();
    GameObject* off = MakeImage(e, low, "Off");
    off->SetActive(false);
    MakeImage(e, low, "Disabled")->GetComponent<Image>()->SetEnabled(false);

    // Sorting orders run -1, 0, 5. Within Low a parent comes before its child, and the child
    // before the parent's next sibling.
    EXPECT_EQ(Names(BuildDrawList(e)), (std::vector<std::string>{"Panel", "PanelChild", "After", "Label", "H1"}));
}

TEST(UiDrawList, ColourAlphaAndCornersMatchTheLayout) {
    Engine e;
    GameObject* canvas = MakeCanvas(e, "Canvas");
    GameObject* panel = MakeImage(e, canvas, "Panel", {100, 0}, {200, 100});
    panel->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    GameObject* child = MakeImage(e, panel, "Child", {}, {50, 50});
    child->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    child->GetComponent<Image>()->SetColor({1, 0, 0, 0.8f});
    // Turned so that the corners are not axis-aligned; a list that stored only a bounding box
    // would fail the comparison below.
    child->transform().SetLocalEulerAngles({0, 0, 30});
    MakeImage(e, panel, "Gone")->AddComponent<CanvasGroup>()->SetAlpha(0.f);  // fully transparent: left out

    const auto items = BuildDrawList(e);
    ASSERT_EQ(Names(items), (std::vector<std::string>{"Panel", "Child"}));
    EXPECT_FLOAT_EQ(items[0].color.a, 0.5f);
    // Nested groups multiply: 0.5 x 0.5 = 0.25. The item's colour has this already applied, so the
    // image's own alpha of 0.8 becomes 0.8 x 0.25 = 0.2 while red, green and blue stay as set.
    EXPECT_FLOAT_EQ(items[1].groupAlpha, 0.25f);
    EXPECT_EQ(items[1].color, (Color{1, 0, 0, 0.2f}));
    const auto corners = child->GetComponent<RectTransform>()->GetWorldCorners();
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(items[1].corners[static_cast<std::size_t>(i)].x, corners[static_cast<std::size_t>(i)].x, 1e-3f);
        EXPECT_NEAR(items[1].corners[static_cast<std::size_t>(i)].y, corners[static_cast<std::size_t>(i)].y, 1e-3f);
    }
    EXPECT_EQ(items[1].canvas, canvas->GetComponent<Canvas>());
}
