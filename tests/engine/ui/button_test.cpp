/*
 * These tests check when a Button clicks, who receives the press, and how it tints its image.
 * Screenful builds a canvas, a panel and a button in its middle; a test changes that scene, sends
 * presses and releases at the centre through the driver, and reads the click counter, a log or the
 * image's tint. What lies on top at the centre decides who is hit, so the order in which siblings
 * are made matters.
 */
#include "engine/ui/button.h"

#include <functional>
#include <gtest/gtest.h>

#include "tests/engine/ui/ui_test_scene.h"

using namespace engine;
using namespace engine::ui_test;

namespace {

struct Screenful {
    // Members are initialised in the order they are declared: the engine comes first because the
    // rest is built in it, and canvas, panel and button each need the one before.
    Engine e;
    UiTestDriver driver{e};
    GameObject* canvas = MakeCanvas(e, "Canvas");
    GameObject* panel = MakeImage(e, canvas, "Panel", {}, {800, 800});
    Button* button = MakeButton(e, panel, "Button");
    ClickCounter counter;

    Screenful() { button->onClick.AddListener(&counter, &ClickCounter::OnClick); }
};

// A component that listens, so that its life can end with its game object while the button lives
// on.
class Owner : public Component {
    VS_CLASS(Owner)

public:
    int calls = 0;
    void Hit() { ++calls; }
};

}  // namespace

// Each case makes one change to a working scene and then taps the centre once. The plain case
// proves that the scene clicks at all, which gives the zeros their meaning.
TEST(Button, WhenATapClicks) {
    struct Case {
        const char* name;
        std::function<void(Screenful&)> before;  // applied before the tap
        int clicks;
    };
    const Case cases[] = {
        {"plain", [](Screenful&) {}, 1},
        {"not interactable", [](Screenful& s) { s.button->SetInteractable(false); }, 0},
        {"component disabled", [](Screenful& s) { s.button->SetEnabled(false); }, 0},
        {"object inactive", [](Screenful& s) { s.button->gameObject().SetActive(false); }, 0},
        {"canvas hidden", [](Screenful& s) { s.canvas->GetComponent<Canvas>()->SetEnabled(false); }, 0},
        {"group above not interactable",
         [](Screenful& s) { s.panel->AddComponent<CanvasGroup>()->SetInteractable(false); }, 0},
        {"group above not interactable but ignored",
         [](Screenful& s) {
             s.panel->AddComponent<CanvasGroup>()->SetInteractable(false);
             // The button's own group cuts off the groups above it, so the panel's setting no
             // longer reaches the button.
             s.button->gameObject().AddComponent<CanvasGroup>()->SetIgnoreParentGroups(true);
         },
         1},
        {"covered by a later sibling", [](Screenful& s) { MakeImage(s.e, s.panel, "Cover", {}, {300, 300}); }, 0},
        {"cover lets taps through",
         [](Screenful& s) { MakeImage(s.e, s.panel, "Cover", {}, {300, 300})->GetComponent<Image>()->SetRaycastTarget(false); }, 1},
        {"its image is not a raycast target (the panel is hit)",
         [](Screenful& s) { s.button->gameObject().GetComponent<Image>()->SetRaycastTarget(false); }, 0},
        {"label child takes the hit", [](Screenful& s) { MakeImage(s.e, &s.button->gameObject(), "Label", {}, {50, 50}); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scene for each case keeps one change from affecting the next.
        Screenful s;
        c.before(s);
        s.driver.TapAt(Centre());
        EXPECT_EQ(s.counter.clicks, c.clicks);
    }
}

// The first press starts while the button is interactable and ends while it is not, giving no
// click. The second does the reverse and clicks, so the state at the press does not count.
TEST(Button, StateAtTheReleaseDecides) {
    Screenful s;
    s.driver.PressAt(Centre());
    s.button->SetInteractable(false);
    s.driver.ReleaseAt(Centre());
    EXPECT_EQ(s.counter.clicks, 0);
    s.driver.PressAt(Centre());
    s.button->SetInteractable(true);
    s.driver.ReleaseAt(Centre());
    EXPECT_EQ(s.counter.clicks, 1);
}

TEST(Button, NonInteractableButtonStillTakesThePress) {
    // A handler on the parent gets nothing while the button sits on top, whether the button
    // reacts or not; with the button component disabled the press goes up to the parent.
    Screenful s;
    std::vector<std::string> log;
    // The recorder sits on the parent and writes a line for each event it receives: object name,
    // event, then pointer number.
    s.panel->AddComponent<TapRecorder>()->log = &log;
    s.button->SetInteractable(false);
    s.driver.TapAt(Centre());
    EXPECT_TRUE(log.empty());
    s.button->SetEnabled(false);
    s.driver.TapAt(Centre());
    EXPECT_EQ(log, (std::vector<std::string>{"Panel.Down#0", "Panel.Up#0", "Panel.Click#0"}));
}

// The counter reaches 2, so dropping the dead listener does not stop the others from being called.
// The owner is not read after Destroy, since the pointer may no longer be valid.
TEST(Button, ListenerWhoseOwnerIsDestroyedIsDropped) {
    Screenful s;
    Owner* owner = s.e.CreateGameObject("Owner")->AddComponent<Owner>();
    s.button->onClick.AddListener(owner, &Owner::Hit);
    s.driver.TapAt(Centre());
    EXPECT_EQ(owner->calls, 1);
    s.e.Destroy(&owner->gameObject());
    s.driver.TapAt(Centre());
    EXPECT_EQ(s.counter.clicks, 2);
}

// The button shows its state through the image's tint and leaves the image's own colour alone, so
// both are checked separately.
TEST(Button, TargetImageAndTint) {
    Screenful s;
    Image* own = s.button->gameObject().GetComponent<Image>();
    EXPECT_EQ(s.button->image(), own);
    // A sprite set through the button must turn up on the Image of its own object, which shows
    // that both are the same component.
    auto sprite = std::make_shared<Sprite>();
    sprite->name = "on";
    s.button->image()->SetSprite(sprite);
    EXPECT_EQ(own->sprite()->name, "on");

    s.driver.PressAt(Centre());
    EXPECT_TRUE(s.button->IsPressed());
    EXPECT_EQ(own->tint(), s.button->colors().pressed);
    s.driver.ReleaseAt(Centre());
    EXPECT_FALSE(s.button->IsPressed());
    EXPECT_EQ(own->tint(), s.button->colors().normal);
    s.panel->AddComponent<CanvasGroup>()->SetInteractable(false);
    // The group was changed from outside the button, so a frame is run before the tint is expected
    // to follow.
    s.e.Step(0.016f);
    EXPECT_EQ(own->tint(), s.button->colors().disabled);
    EXPECT_EQ(own->color(), Color::White());  // the colour itself is left alone

    Image* other = MakeImage(s.e, s.panel, "Other", {0, 300})->GetComponent<Image>();
    s.button->SetImage(other);
    EXPECT_EQ(s.button->targetGraphic(), other);
    // An image that is no longer the target gets a white tint back, although the button is still
    // disabled by the group.
    EXPECT_EQ(own->tint(), Color::White());
}
