/*
 * Tests that the message view turns a key into localised text and that its OK button closes it
 * with one vibration. Three messages are shown in a row without hiding, so each must replace the
 * one before.
 */
#include <gtest/gtest.h>

#include "0_Game/Scripts/Views/MessageView.h"
#include "Scenes/OverlaysWorld.h"
#include "engine/localization/localization.h"

namespace {

using overlays_test::OverlaysWorld;

// Selects an English locale with two entries before a message is shown. The first entry's text
// equals its key, so only "other" proves that a lookup took place.
struct MessageWorld : OverlaysWorld {
    MessageWorld() {
        auto& texts = engine.Service<engine::Localization>();
        texts.AddLocale("en", "English");
        texts.SelectLocale(0);
        texts.SetString(texts.SelectedLocale(), "Not enough money", "Not enough money");
        texts.SetString(texts.SelectedLocale(), "other", "Something else");
    }
    MessageView& view() { return Screen<MessageView>(); }
    std::string Shown() const { return ui->GetScreen<MessageView>()->_messageTMP.Get()->text(); }
};

TEST(MessageView, ShowsTheKeysTextAndASecondShowReplacesItAndReloadsAgain) {
    MessageWorld w;
    w.view().Show("Not enough money");
    EXPECT_TRUE(w.view()._isShowing);
    EXPECT_EQ(w.Shown(), "Not enough money");
    w.view().Show("other");
    EXPECT_EQ(w.Shown(), "Something else");
    // One load for each Show call so far, although the view was already open at the second.
    EXPECT_EQ(w.LogCount("Loading banner ad."), 2u);
    w.view().Show("no such key");  // the localisation's own text for a missing entry
    EXPECT_EQ(w.Shown(), engine::Localization::MissingText("no such key"));

    engine::Vibrator::Instance().ClearRecord();
    ASSERT_TRUE(w.Tap("MessageView/Panel/OkButton"));
    EXPECT_FALSE(w.view()._isShowing);
    EXPECT_EQ(w.Pulses(), (std::vector<std::int64_t>{50}));
}

}  // namespace
