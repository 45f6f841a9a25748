/*
 * These tests check a Dropdown's value, caption, change event and pop-up list. The fixture builds
 * one dropdown with four entries and appends the argument of each onValueChanged call to a list.
 * Some tests set values directly, others tap objects by name through the driver. The list of
 * changes is compared as a whole, so an extra event fails a test just as a missing one does.
 */
#include "engine/ui/dropdown.h"

#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "tests/engine/ui/ui_test_scene.h"

using namespace engine;
using namespace engine::ui_test;

namespace {

class DropdownTest : public ::testing::Test {
protected:
    // The body runs after the member initialisers, so the engine and canvas already exist here.
    // The listener is added last, so nothing raised during set-up can end up in the list.
    DropdownTest() {
        GameObject* o = MakeImage(e, canvas, "Delay", {}, {400, 80});
        dropdown = o->AddComponent<Dropdown>();
        caption = CreateUiObject(e, "Label", o)->AddComponent<Text>();
        dropdown->SetCaptionText(caption);
        dropdown->AddOptions({"Loop", "1s", "2s", "5s"});
        dropdown->onValueChanged.AddListener(this, &DropdownTest::Changed);
    }
    void Changed(int value) { changes.push_back(value); }

    // Must stay above the driver and the canvas, whose initialisers use it.
    Engine e;
    UiTestDriver driver{e};
    GameObject* canvas = MakeCanvas(e, "Canvas");
    Dropdown* dropdown = nullptr;
    Text* caption = nullptr;
    std::vector<int> changes;
};

}  // namespace

// The steps share one dropdown, so each starts from the value the last one left. A value outside 0
// to 3 is clamped before it is compared with the current one: 99 becomes 3 and raises an event,
// then 7 also becomes 3 and raises none.
TEST_F(DropdownTest, RaisesOnlyOnRealChangesAndClamps) {
    struct Step {
        enum { Set, Quiet } how;
        int value, expectedValue;
        // Everything raised since the start, not only what this step adds.
        std::vector<int> expectedChanges;
    };
    const Step steps[] = {
        {Step::Set, 0, 0, {}},             // already 0
        {Step::Set, 2, 2, {2}},
        {Step::Set, 2, 2, {2}},
        {Step::Quiet, 1, 1, {2}},          // without notice
        {Step::Set, 1, 1, {2}},
        {Step::Set, 99, 3, {2, 3}},        // clamped to the last entry
        {Step::Set, 7, 3, {2, 3}},         // clamps to the same value: no event
        {Step::Set, -5, 0, {2, 3, 0}},
        {Step::Quiet, 42, 3, {2, 3, 0}},
    };
    for (const Step& s : steps) {
        if (s.how == Step::Set)
            dropdown->SetValue(s.value);
        else
            dropdown->SetValueWithoutNotify(s.value);
        EXPECT_EQ(dropdown->value(), s.expectedValue) << "set " << s.value;
        EXPECT_EQ(changes, s.expectedChanges) << "set " << s.value;
    }
}

// The caption must follow changes that raise no event as well: a quiet set, new options and
// cleared options.
TEST_F(DropdownTest, CaptionShowsTheValue) {
    EXPECT_EQ(caption->text(), "Loop");
    dropdown->SetValueWithoutNotify(3);
    EXPECT_EQ(caption->text(), "5s");
    // The value was 3, and with two entries the highest index is 1.
    dropdown->SetOptions({{"A", nullptr}, {"B", nullptr}});  // value clamped quietly
    EXPECT_EQ(dropdown->value(), 1);
    EXPECT_EQ(caption->text(), "B");
    EXPECT_TRUE(changes.empty());
    dropdown->ClearOptions();
    EXPECT_EQ(dropdown->value(), 0);
    EXPECT_EQ(caption->text(), "");
    // With no entries there is nothing to choose, so the value stays 0 and no event is raised.
    dropdown->SetValue(3);
    EXPECT_EQ(dropdown->value(), 0);
    EXPECT_TRUE(changes.empty());
}

// Entries are found by object name, made of the index and the text, so "Item 2: 2s" is the third
// option.
TEST_F(DropdownTest, TapOpensTheListAndTappingAnEntryChoosesIt) {
    ASSERT_TRUE(driver.Tap("Delay"));
    EXPECT_TRUE(dropdown->IsExpanded());
    ASSERT_NE(driver.Find("Delay/Dropdown List/Item 2: 2s"), nullptr);
    ASSERT_TRUE(driver.Tap("Item 2: 2s"));
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->value(), 2);
    EXPECT_EQ(changes, std::vector<int>{2});
    EXPECT_EQ(caption->text(), "2s");
    // The dropdown counts as closed right after the tap; its list objects are looked for only
    // after a further frame.
    driver.Step();
    EXPECT_EQ(driver.Find("Dropdown List"), nullptr);
    EXPECT_EQ(driver.Find("Blocker"), nullptr);

    // Choosing the current entry again raises nothing; a tap beside the list closes it.
    driver.Tap("Delay");
    driver.Tap("Item 2: 2s");
    EXPECT_EQ(changes, std::vector<int>{2});
    driver.Tap("Delay");
    // This point near the corner lies outside the dropdown and its list. The list must close with
    // the value left alone.
    driver.TapAt({5, 5});
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->value(), 2);
}

// The group sits on the canvas itself, above the dropdown. The second half opens the list and then
// hides its owner, which must leave no open state and no Blocker behind.
TEST_F(DropdownTest, HiddenOrNotInteractableDoesNotOpen) {
    canvas->AddComponent<CanvasGroup>()->SetInteractable(false);
    driver.Tap("Delay");
    EXPECT_FALSE(dropdown->IsExpanded());
    canvas->GetComponent<CanvasGroup>()->SetInteractable(true);
    driver.Tap("Delay");
    EXPECT_TRUE(dropdown->IsExpanded());
    dropdown->gameObject().SetActive(false);  // closes with it
    EXPECT_FALSE(dropdown->IsExpanded());
    driver.Step();
    EXPECT_EQ(driver.Find("Blocker"), nullptr);
}
