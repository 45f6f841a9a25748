/*
 * Puts a set of process-wide values into a non-default state, performs one
 * GameBoot::ResetProcessState and checks that each reads as fresh again. It then checks that a
 * list of owners is registered with engine::ProcessState by name. A table drives the first part,
 * so a new value needs only a row with its change and its check.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "0_Game/Scripts/GameManager/LocalizationController.h"
#include "2_Toolkit/VibrateManager/VibrationManager.h"
#include "Scenes/GameBoot.h"
#include "_FrameWork_Kelvo/3rd/3rd/Ads/Gate/AdsManager.h"
#include "_FrameWork_Kelvo/3rd/3rd/Ads/Gate/AppOpenAdManager.h"
#include "_FrameWork_Kelvo/3rd/3rd/Ads/MobileAds/GoogleMobileAdsManager.h"
#include "engine/core/process_state.h"

namespace {

int languageCalls = 0;
void CountLanguageCall() { ++languageCalls; }

// A restart starts the game as a fresh process would: every process-wide value the game
// changes at run time comes back in the one reset.
TEST(ProcessState, ARestartBringsEveryProcessWideValueBack) {
    // The reset under test does not own this counter, so it is zeroed here for runs repeated in
    // one process.
    languageCalls = 0;
    struct Row {
        const char* what;
        std::function<void()> change;
        std::function<bool()> fresh;
    };
    const std::vector<Row> rows = {
        {"vibration switch", [] { VibrationManager::isVibrateOn = false; }, [] { return VibrationManager::isVibrateOn; }},
        {"app-open resume from ads", [] { AppOpenAdManager::ResumeFromAds = true; },
         [] { return !AppOpenAdManager::ResumeFromAds; }},
        {"app-open resume setting", [] { AppOpenAdManager::ConfigResumeApp = false; },
         [] { return AppOpenAdManager::ConfigResumeApp; }},
        {"gate continuation", [] { AdsManager::actionFullAds = [] {}; }, [] { return !AdsManager::actionFullAds; }},
        {"rewarded continuation", [] { AdsManager::actionRewarded = [] {}; }, [] { return !AdsManager::actionRewarded; }},
        {"gate placement", [] { AdsManager::forceAdsPosition = "motor_sim"; },
         [] { return AdsManager::forceAdsPosition.empty(); }},
        {"rewarded placement", [] { AdsManager::rewardAdsPosition = "refuel"; },
         [] { return AdsManager::rewardAdsPosition.empty(); }},
        {"language listeners", [] { LocalizationController::LanguageChanged.AddListener(&CountLanguageCall); },
         [] {
             // Invoking the event is the probe: if the listener had survived the reset, the
             // counter would read 1.
             LocalizationController::LanguageChanged.Invoke();
             return languageCalls == 0;
         }},
    };
    // Every change is made before the single reset, so one call has to restore them all.
    for (const Row& row : rows) row.change();
    GameBoot::ResetProcessState();
    for (const Row& row : rows) EXPECT_TRUE(row.fresh()) << row.what;

    const std::vector<std::string> names = engine::ProcessState::Names();
    // This also covers owners without a row in the table, such as GoogleMobileAdsManager and
    // AsyncTaskHelper.
    for (const char* owner : {"VibrationManager", "AppOpenAdManager", "AdsManager", "GoogleMobileAdsManager",
                              "LocalizationController", "AsyncTaskHelper"})
        EXPECT_NE(std::find(names.begin(), names.end(), owner), names.end()) << owner;
}

}  // namespace
