/*
 * Boots the whole game on a headless engine and follows it from the loading screen through the
 * language scene to the gameplay scene. Each test prepares preferences, permissions or ad scripts
 * in a StartupWorld, calls Boot and then advances frame by frame. It checks live objects as well
 * as the observations the world recorded with their frame and time. Preparation comes before Boot
 * wherever the start-up steps read the value, and exact frame counts matter because those steps
 * are spread over successive frames.
 */
#include <gtest/gtest.h>

#include "0_Game/Scripts/GameManager/LocalizationController.h"
#include "0_Game/Scripts/Views/InitView/InitView.h"
#include "0_Game/Scripts/Views/LanguageSelectView/LanguageSelectButton.h"
#include "0_Game/Scripts/Views/LanguageSelectView/LanguageSelectView.h"
#include "2_Toolkit/Audio/Sounds.h"
#include "2_Toolkit/Database/DataManager.h"
#include "2_Toolkit/FlashlightController.h"
#include "Scenes/StartupWorld.h"

namespace {

InitController* Controller(engine::Engine& e) { return e.FindObjectOfType<InitController>(); }

}  // namespace

TEST(StartupTest, LoadingTimeComesFromTheHolderOnTheControllersFirstFrame) {
    // Zero and negative holders fall back to 6 seconds, while 1 and 10 are taken as they are.
    const std::pair<int, float> cases[] = {{0, 6.f}, {-3, 6.f}, {1, 1.f}, {10, 10.f}};
    for (const auto& [holder, expected] : cases) {
        SCOPED_TRACE(holder);
        StartupWorld w;
        w.prefs.SetInt("time_load_startapp", 3);  // a stored value never reaches this launch
        w.Boot();
        // Set between Boot and the first frame, because that frame is when the controller takes
        // its loading time from here.
        RemoteConfigControl::instance->time_load_startapp = holder;  // as the scene data would set it
        w.Frames(1);
        EXPECT_FLOAT_EQ(Controller(w.engine)->InitTime(), expected);
    }
}

TEST(StartupTest, StepsRunInOrderFrameByFrameUpToTheLanguageScene) {
    StartupWorld w;
    w.appOpen->SetDefaultScript(engine::AppOpenAdScript{});  // an ad fills for the first switch
    engine::Permissions::Instance().SetGranted(InitController::kCameraPermission, true);
    w.Boot();
    w.Frames(2);
    // After two frames vertical sync is already off but the frame rate is still -1; the third
    // frame sets 61 and shows the loading screen.
    EXPECT_EQ(w.engine.time().vSyncCount, 0);
    EXPECT_EQ(w.engine.time().targetFrameRate, -1);
    EXPECT_TRUE(w.All("screen_shown").empty());
    w.Frames(1);
    EXPECT_EQ(w.engine.time().targetFrameRate, 61);
    ASSERT_EQ(w.All("screen_shown", "screen", "InitView").size(), 1u);
    EXPECT_EQ(w.All("screen_shown")[0].frame, 3);
    EXPECT_TRUE(Audio().IsMusicPlaying());
    EXPECT_EQ(engine::Permissions::Instance().RequestCount(), 0);  // already granted: not asked
    EXPECT_FALSE(FlashlightController::Instance().HasDevice());
    w.Frames(1);
    EXPECT_TRUE(FlashlightController::Instance().HasDevice());

    ASSERT_TRUE(w.RunUntilScene("LanguageSelect"));
    const auto loads = w.All("scene_load", "scene", "LanguageSelect");
    ASSERT_EQ(loads.size(), 1u);
    // The wait is 6 s plus one frame of 1/61 s, about 6.016 s, with two frames (about 0.033 s)
    // allowed either way.
    EXPECT_NEAR(loads[0].time - w.All("screen_shown")[0].time, 6.f + StartupWorld::kFrame, 2 * StartupWorld::kFrame);
    EXPECT_EQ(w.appOpen->ShowCount(), 1);  // the first switch may show an app-open ad
}

TEST(StartupTest, SwitchesFromTheRecordAndTheTorchOnlyWithPermissionAtTheTime) {
    StartupWorld w;
    // Only the two switches are set, so the other fields keep the defaults of GameData. The zero
    // balance checked below therefore shows that this record was loaded.
    GameData stored;
    stored.IsSoundOn = false;
    stored.IsVibrationOn = false;
    w.prefs.SetString(DataManager::DATA_KEY, engine::ToJson(stored));
    w.Boot();
    w.Frames(3);
    EXPECT_TRUE(Audio().IsSoundMuted());
    EXPECT_FALSE(Audio().IsMusicMuted());
    EXPECT_FALSE(VibrationManager::isVibrateOn);
    EXPECT_EQ(DataManager::Instance().GetCurrentMoney(), 0.f);  // the stored record, not a new game

    auto& permissions = engine::Permissions::Instance();
    // The world's constructor resets the permissions and nothing grants the camera here, so the
    // third frame leaves one request open.
    ASSERT_EQ(permissions.PendingRequests().size(), 1u);
    w.Frames(1);  // the torch is looked up while the dialog is still up
    permissions.Answer(InitController::kCameraPermission, true);
    w.Frames(1);
    FlashlightController::Instance().TurnOnFlashlight();
    EXPECT_FALSE(engine::CameraDevices::Instance().AnyTorchOn());  // looked up before the answer counted
}

TEST(StartupTest, LoadingScreenBrakesFourTimesAndCountsToHundred) {
    StartupWorld w;
    w.Boot();
    w.Frames(3);
    // The brake sounds are timed from the moment the screen was shown, not from Boot, which lies
    // three frames earlier.
    const float shownAt = w.All("screen_shown")[0].time;
    InitView* view = w.engine.FindObjectOfType<InitView>();
    ASSERT_NE(view, nullptr);
    engine::Ref<engine::Text> label = view->_loadingTMP;
    // 6.35 s times 61 frames per second is 387.35, cut to 387 frames or about 6.34 s: past the 6 s
    // loading time, with the label still there to read.
    w.Frames(static_cast<int>(6.35f / StartupWorld::kFrame));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), "Loading 100%");
    const auto brakes = w.All("sound_started", "clip", "brake");
    ASSERT_EQ(brakes.size(), 4u);
    // The four sounds are expected 0.5, 1.0, 1.5 and 2.0 s after the screen appears.
    for (std::size_t i = 0; i < brakes.size(); ++i)
        EXPECT_NEAR(brakes[i].time - shownAt, 0.5f * static_cast<float>(i + 1), 2 * StartupWorld::kFrame);
}

TEST(StartupTest, LanguageButtonsRepaintAndNextOpensTheGameWithoutAnAd) {
    StartupWorld w;
    w.Boot();
    ASSERT_TRUE(w.RunUntilScene("LanguageSelect"));
    w.Frames(2);
    auto selected = std::make_shared<engine::Sprite>();
    auto unselected = std::make_shared<engine::Sprite>();
    // Two distinct sprites are put on every button so that comparing pointers tells which state a
    // button was painted in.
    for (auto* button : w.engine.FindObjectsOfType<LanguageSelectButton>()) {
        button->_selectedLanguageSprite = selected;
        button->_unselectedLanguageSprite = unselected;
    }
    // Selecting locale 0 repaints the buttons with the new sprites and fixes the starting point,
    // so the tap on Language1 is a real change.
    LocalizationController::Instance().SetNewLocale(0);
    auto image = [&](int i) {
        return w.input.Find("LanguageSelectView/Languages/Language" + std::to_string(i))->GetComponent<engine::Image>();
    };
    EXPECT_EQ(image(0)->sprite(), selected);
    EXPECT_EQ(image(1)->sprite(), unselected);

    ASSERT_TRUE(w.input.Tap("LanguageSelectView/Languages/Language1"));
    EXPECT_EQ(image(0)->sprite(), unselected);
    EXPECT_EQ(image(1)->sprite(), selected);
    EXPECT_EQ(w.input.Find("LanguageSelectView/Title")->GetComponent<engine::Text>()->text(), "Elige tu idioma");

    // The count is taken before an ad is made available. An unchanged count at the end then means
    // that this switch shows none even though one could fill.
    const int shows = w.appOpen->ShowCount();
    w.appOpen->SetDefaultScript(engine::AppOpenAdScript{});
    ASSERT_TRUE(w.input.Tap("LanguageSelectView/NextButton"));
    // The first tap makes the canvas group non-interactable at once, which is why the second tap
    // cannot start another load.
    EXPECT_FALSE(w.engine.FindObjectOfType<LanguageSelectView>()->_canvasGroup->interactable());
    w.input.Tap("LanguageSelectView/NextButton");  // a second tap reaches nothing
    ASSERT_TRUE(w.RunUntilScene("Gameplay", 5.f));
    EXPECT_EQ(w.All("scene_load", "scene", "Gameplay").size(), 1u);
    EXPECT_EQ(w.appOpen->ShowCount(), shows);
}
