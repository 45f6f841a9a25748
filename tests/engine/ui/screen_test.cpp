/*
 * Checks how the screen reports its size and safe area, which the tests set and read through
 * static calls on Screen while an Engine is alive. Sizes stay at least 1 x 1, and the safe area is
 * fitted to the current screen each time the size changes. The last test feeds that area into a
 * panel's anchors.
 */
#include "engine/ui/screen.h"

#include <gtest/gtest.h>

#include "tests/engine/ui/ui_test_scene.h"

using namespace engine;
using namespace engine::ui_test;

TEST(Screen, DefaultsToPortraitWithAFullSafeArea) {
    Engine e;
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(Screen::height(), 1920);
    const Rect safe = Screen::safeArea();
    EXPECT_EQ(safe.Size(), (Vector2{1080, 1920}));
    EXPECT_EQ(safe.Position(), Vector2::Zero());
}

TEST(Screen, SafeAreaFollowsOrIsClipped) {
    Engine e;
    Screen::SetResolution(1170, 2532);
    EXPECT_EQ(Screen::safeArea().Size(), (Vector2{1170, 2532}));  // never set: follows the screen
    Screen::SetSafeArea({0, 102, 1170, 2361});
    Screen::SetResolution(1000, 2000);
    const Rect safe = Screen::safeArea();
    EXPECT_EQ(safe.Position(), (Vector2{0, 102}));
    // The area's top was 102 + 2361 = 2463, past the new 2000 high screen, so 2000 - 102 = 1898 is
    // left.
    EXPECT_EQ(safe.Size(), (Vector2{1000, 1898}));
    Screen::SetSafeArea({-50, -50, 5000, 10});
    EXPECT_EQ(Screen::safeArea().Position(), Vector2::Zero());
    // Spans y -50 to -40, wholly below the screen, so the height becomes 0 and not negative.
    EXPECT_EQ(Screen::safeArea().Size(), (Vector2{1000, 0}));
    Screen::SetResolution(0, -3);
    EXPECT_EQ(Screen::width(), 1);
    EXPECT_EQ(Screen::height(), 1);
}

TEST(Screen, EachEngineHasItsOwn) {
    {
        Engine first;
        Screen::SetResolution(100, 200);
    }
    Engine second;
    // The 100 x 200 set under the first engine must not leak into the next one.
    EXPECT_EQ(Screen::width(), 1080);
}

TEST(Screen, SafeAreaAnchorsKeepAPanelInside) {
    // What a safe-area panel does: anchors from the safe area as fractions of the screen.
    Engine e;
    Screen::SetResolution(1080, 2340);
    Screen::SetSafeArea({0, 90, 1080, 2130});
    GameObject* canvas = MakeCanvas(e, "Canvas");
    RectTransform* panel = CreateUiObject(e, "Safe", canvas)->GetComponent<RectTransform>();
    const Rect s = Screen::safeArea();
    panel->SetAnchors({s.x / Screen::width(), s.y / Screen::height()},
                      {(s.x + s.width) / Screen::width(), (s.y + s.height) / Screen::height()});
    panel->SetSizeDelta(Vector2::Zero());
    const Rect w = panel->worldRect();
    EXPECT_NEAR(w.y, 90.f, 1e-2f);
    EXPECT_NEAR(w.height, 2130.f, 1e-2f);
    EXPECT_NEAR(w.width, 1080.f, 1e-2f);
}
