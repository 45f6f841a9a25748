/*
 * Checks the driver that other interface tests use to find objects and move a simulated finger.
 * Lookups take a full path, the end of a path or a bare name, and give null when nothing matches.
 * Taps and drags go through the real event handling, so a recorder on the target shows what an
 * object receives.
 */
#include "engine/ui/ui_test_driver.h"

#include <gtest/gtest.h>

#include "tests/engine/ui/ui_test_scene.h"

using namespace engine;
using namespace engine::ui_test;

TEST(UiTestDriver, FindsByPathPartialPathAndName) {
    Engine e;
    UiTestDriver driver(e);
    GameObject* canvas = MakeCanvas(e, "Canvas");
    GameObject* panel = MakeImage(e, canvas, "Panel", {}, {600, 600});
    Button* button = MakeButton(e, panel, "Button", {100, 100}, {100, 50});
    EXPECT_EQ(driver.Find("Canvas/Panel/Button"), &button->gameObject());
    EXPECT_EQ(driver.Find("Panel/Button"), &button->gameObject());
    EXPECT_EQ(driver.Find("Button"), &button->gameObject());
    EXPECT_EQ(driver.Find("Canvas/Nope"), nullptr);
    EXPECT_EQ(driver.Find(""), nullptr);

    const auto centre = driver.ScreenCenterOf("Button");
    ASSERT_TRUE(centre.has_value());
    EXPECT_EQ(*centre, Centre({100, 100}));
    EXPECT_TRUE(driver.IsTappable("Button"));
    MakeImage(e, panel, "Cover", {100, 100}, {10, 10});
    // Tappable is judged at the button's centre. The cover is only 10 x 10 but sits right there,
    // and it is the button's sibling, not its child.
    EXPECT_FALSE(driver.IsTappable("Button"));
    EXPECT_EQ(driver.HitAt(Centre({100, 100}))->Name(), "Cover");
    EXPECT_TRUE(driver.IsTappable("Panel"));  // a hit on a child counts

    EXPECT_FALSE(driver.Tap("Missing"));
    e.CreateGameObject("NoRect");
    // The object exists but has no rectangle to aim at, so the tap reports failure.
    EXPECT_FALSE(driver.Tap("NoRect"));
}

TEST(UiTestDriver, DragMovesTheFingerInSteps) {
    Engine e;
    UiTestDriver driver(e);
    GameObject* canvas = MakeCanvas(e, "Canvas");
    std::vector<std::string> log;
    Recorder* r = MakeImage(e, canvas, "Pad", {}, {800, 800})->AddComponent<Recorder>();
    r->log = &log;
    ASSERT_TRUE(driver.Drag("Pad", {100, 0}, 4));
    // 100 pixels in 4 steps gives one Drag per step, with BeginDrag just before the first. Up
    // comes before EndDrag, and no Click follows although the recorder handles clicks.
    EXPECT_EQ(log, (std::vector<std::string>{"Pad.Down#0", "Pad.BeginDrag#0", "Pad.Drag#0", "Pad.Drag#0",
                                             "Pad.Drag#0", "Pad.Drag#0", "Pad.Up#0", "Pad.EndDrag#0"}));
    EXPECT_EQ(driver.FingerPosition(), Centre({100, 0}));
}
