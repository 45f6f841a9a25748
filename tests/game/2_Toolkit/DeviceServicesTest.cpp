/*
 * Tests the controllers between the game and the device: vibration, the camera torch and the
 * choice of language. Each test calls the controller and then reads the engine's own account of
 * the result, which is the list of pulses, the torch state or the selected locale. The vibration
 * switch is static, so the order in which a test flips it around the calls decides what is
 * expected.
 */
#include <gtest/gtest.h>

#include "0_Game/Scripts/GameManager/LocalizationController.h"
#include "2_Toolkit/FlashlightController.h"
#include "2_Toolkit/VibrateManager/VibrationManager.h"
#include "engine/localization/localization.h"
#include "support/GameTestFixture.h"

namespace {

using DeviceServicesTest = GameTest;

// A plain function with a global counter, so the same pointer can be given to AddListener and
// later to RemoveListener.
int gLanguageChanges = 0;
void CountLanguageChange() { ++gLanguageChanges; }

}  // namespace

TEST_F(DeviceServicesTest, VibrationPulsesFollowTheSwitch) {
    auto& vibrator = engine::Vibrator::Instance();
    VibrationManager::Vibrate(0.05f, 0.f);
    VibrationManager::Vibrate(0.5f, 0.f);
    VibrationManager::isVibrateOn = false;
    VibrationManager::Vibrate(0.05f, 0.f);
    // Three calls but two pulses: the one made with the switch off is dropped. Seconds become
    // milliseconds, 0.05 to 50 and 0.5 to 500.
    ASSERT_EQ(vibrator.Pulses().size(), 2u);
    EXPECT_EQ(vibrator.Pulses()[0].milliseconds, 50);
    EXPECT_EQ(vibrator.Pulses()[1].milliseconds, 500);

    VibrationManager::isVibrateOn = true;
    VibrationManager::Vibrate(0.1f, 0.5f);  // delayed on real time; the switch is not read again
    VibrationManager::isVibrateOn = false;
    EXPECT_EQ(vibrator.Pulses().size(), 2u);  // nothing at the call
    // Stops scaled time, so the delayed pulse can come only if its wait counts real time.
    engine.time().timeScale = 0.f;
    // Nine frames of 0.05 s make 0.45 s, short of the 0.5 s delay; the eleven that follow bring it
    // to 1.0 s.
    Frames(9, 0.05f);
    EXPECT_EQ(vibrator.Pulses().size(), 2u);  // nor before the delay has passed
    Frames(11, 0.05f);
    ASSERT_EQ(vibrator.Pulses().size(), 3u);
    EXPECT_EQ(vibrator.Pulses()[2].milliseconds, 100);
}

TEST_F(DeviceServicesTest, TorchNeedsThePermissionAtInitTime) {
    auto& permissions = engine::Permissions::Instance();
    auto& torch = engine::CameraDevices::Instance();
    FlashlightController& flash = FlashlightController::Instance();

    flash.InitFlash();  // not granted yet: no device for the whole run
    permissions.RequestUserPermission(FlashlightController::kCameraPermission);
    permissions.Answer(FlashlightController::kCameraPermission, true);
    flash.TurnOnFlashlight();
    EXPECT_FALSE(torch.AnyTorchOn());

    // Granting the permission did not supply the device by itself; InitFlash has to run again to
    // pick it up.
    flash.InitFlash();
    flash.TurnOnFlashlight();
    EXPECT_TRUE(torch.AnyTorchOn());
    engine.Destroy(&flash.gameObject());  // the torch goes off with its controller
    EXPECT_FALSE(torch.AnyTorchOn());
}

TEST_F(DeviceServicesTest, SetNewLocaleSelectsByIndexAndRaises) {
    auto& localization = engine.Service<engine::Localization>();
    localization.AddLocale("en", "English");
    const engine::Locale* french = localization.AddLocale("fr", "Français");
    gLanguageChanges = 0;
    LocalizationController::LanguageChanged.AddListener(&CountLanguageChange);
    LocalizationController::Instance().SetNewLocale(1);
    EXPECT_EQ(localization.SelectedLocale(), french);
    EXPECT_EQ(gLanguageChanges, 1);
    // Two locales were added, at indexes 0 and 1, so 7 is out of range; the selection stays and no
    // event is raised.
    LocalizationController::Instance().SetNewLocale(7);  // no such language: nothing changes
    EXPECT_EQ(localization.SelectedLocale(), french);
    EXPECT_EQ(gLanguageChanges, 1);
    // LanguageChanged is static and does not go away with the controller object, so the listener
    // is taken off by hand.
    LocalizationController::LanguageChanged.RemoveListener(&CountLanguageChange);
}
