/*
 * Exercises four small widgets inside the fixture's engine: a switch button, a safe-area panel, a
 * spinner and a scrolling raw image. Each test builds a game object, adds the component and drives
 * it by an invoked click, by a disable and enable, or by frames of a chosen length. The outcome is
 * then read from the neighbouring image, rectangle or transform.
 */
#include <gtest/gtest.h>

#include <memory>

#include "0_Game/Scripts/Views/SettingsView/SwitchButton.h"
#include "2_Toolkit/Utilities/SafeArea.h"
#include "2_Toolkit/Utilities/ScrollRawImage.h"
#include "2_Toolkit/Utilities/SpiningCircle.h"
#include "engine/audio/audio_manager.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/audio/sound_asset.h"
#include "engine/ui/screen.h"
#include "support/GameTestFixture.h"

namespace {

using WidgetsTest = GameTest;

// The listener is a plain function with no captures, so its count lives here and has to be zeroed
// before use.
int gClicks = 0;
void CountClick() { ++gClicks; }

}  // namespace

TEST_F(WidgetsTest, SwitchClickSoundsAndVibratesButLeavesThePicture) {
    auto click = std::make_shared<engine::SoundAsset>();
    click->name = "Click";
    click->clips.push_back({"click", "", 0.1f});
    auto& audio = engine.Service<engine::AudioManager>();
    auto backend = std::make_shared<engine::RecordingAudioBackend>(engine);
    audio.SetBackend(backend);
    audio.RegisterSound("Click", click);

    engine::GameObject* object = engine.CreateGameObject("Switch");
    auto* image = object->AddComponent<engine::Image>();
    auto* button = object->AddComponent<engine::Button>();
    auto* sw = object->AddComponent<SwitchButton>();
    auto offSprite = std::make_shared<engine::Sprite>();
    sw->_offSprite = offSprite;

    button->onClick.Invoke();  // no listener of its own
    EXPECT_EQ(audio.PlayingSoundCount(), 1);
    EXPECT_EQ(engine::Vibrator::Instance().Pulses().size(), 1u);
    EXPECT_EQ(image->sprite(), nullptr);

    gClicks = 0;
    sw->onClick.AddListener(&CountClick);
    button->onClick.Invoke();
    EXPECT_EQ(gClicks, 1);
    EXPECT_FALSE(sw->IsOn());  // the owner flips it
    // The switch is off already, yet this call still writes the off sprite: the picture follows
    // the call, not a change of state.
    sw->SetIsOn(false);
    EXPECT_EQ(image->sprite(), offSprite);

    sw->SetEnabled(false);  // disabled: no longer hears its button
    button->onClick.Invoke();
    EXPECT_EQ(gClicks, 1);
}

TEST_F(WidgetsTest, SafeAreaAppliesOnEnableOnlyWhenChanged) {
    engine::Screen::SetResolution(1000, 2000);
    engine::Screen::SetSafeArea({0, 100, 1000, 1800});
    engine::GameObject* panel = engine.CreateGameObject("Panel");
    auto* rect = &engine::RectTransform::Ensure(*panel);
    auto* safe = panel->AddComponent<SafeArea>();
    // The area starts at 100 of 2000 pixels and ends at 100 + 1800 = 1900, which gives anchors
    // 0.05 and 0.95.
    EXPECT_FLOAT_EQ(rect->anchorMin().y, 0.05f);
    EXPECT_FLOAT_EQ(rect->anchorMax().y, 0.95f);

    // Stretched by hand so that a second write would show: the lower anchor would go back to 0.05.
    rect->SetAnchors({0, 0}, {1, 1});
    safe->SetEnabled(false);
    safe->SetEnabled(true);  // unchanged area: anchors are not written again
    EXPECT_FLOAT_EQ(rect->anchorMin().y, 0.f);

    engine::Screen::SetSafeArea({0, 0, 1000, 1900});
    Frames(1);
    EXPECT_FLOAT_EQ(rect->anchorMax().y, 1.f);  // a change while enabled waits for the next enable
    safe->SetEnabled(false);
    safe->SetEnabled(true);
    EXPECT_FLOAT_EQ(rect->anchorMax().y, 0.95f);
}

TEST_F(WidgetsTest, SpinnerTurnsHalfACirclePerTwoSecondsAndStopsWhenDisabled) {
    engine::GameObject* spinner = engine.CreateGameObject("Spinner");
    auto* spin = spinner->AddComponent<SpiningCircle>();
    // Half a circle in 2 s is 90 degrees a second, so 183 frames of 1/61 s give 270. The tolerance
    // of 3 is about two frames of turning.
    Frames(61 * 3, 1.f / 61.f);  // 3 s: one and a half loops of 180
    const float z = spinner->transform().LocalEulerAngles().z;
    EXPECT_NEAR(z, 270.f, 3.f);
    spin->SetEnabled(false);
    Frames(30);
    EXPECT_NEAR(spinner->transform().LocalEulerAngles().z, z, 1e-3f);
}

TEST_F(WidgetsTest, ScrollingImageMovesItsUvBySpeedTimesFrameTime) {
    engine::GameObject* strip = engine.CreateGameObject("Strip");
    auto* raw = strip->AddComponent<engine::RawImage>();
    auto* scroll = strip->AddComponent<ScrollRawImage>();
    scroll->_x = 0.5f;
    Frames(1, 0.1f);  // the first frame runs Start, then the update
    // 0.5 a second times 0.1 s gives 0.05.
    EXPECT_NEAR(raw->uvRect().x, 0.05f, 1e-5f);
    EXPECT_FLOAT_EQ(raw->uvRect().width, 1.f);
}
