/*
 * Loads the real scenes to check two things that span several screens: that each text key has a
 * string in each available language, and that the overlays stack in the right order. The stacking
 * is judged by what a touch at one fixed point would hit, not by reading any order value.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "0_Game/Scripts/Views/MessageView.h"
#include "0_Game/Scripts/Views/NoInternetView.h"
#include "0_Game/Scripts/Views/RefuelScreen.h"
#include "2_Toolkit/UI/RateUsScreen.h"
#include "2_Toolkit/UI/UIManager.h"
#include "Scenes/GameScenes.h"
#include "Scenes/StartupWorld.h"
#include "engine/localization/localization.h"
#include "engine/localization/localized_text.h"
#include "engine/platform/network.h"

namespace {

// Keys the code looks up itself rather than through a label of the scene data.
const std::vector<std::string> kKeysUsedByCode = {MessageView::kNotEnoughMoneyKey};

TEST(GameplayOverlays, EveryTextKeyTheGameUsesExistsInEveryLanguage) {
    StartupWorld w;
    std::set<std::string> keys(kKeysUsedByCode.begin(), kKeysUsedByCode.end());
    for (const char* scene : {GameScenes::kLanguageSelect, GameScenes::kGameplay}) {
        ASSERT_TRUE(w.engine.scenes().LoadSceneImmediate(scene)) << scene;
        // Labels are gathered while their scene is loaded, before the next load; the set merges
        // keys shared between scenes.
        for (const auto* label : w.engine.FindObjectsOfType<engine::LocalizedText>(true)) keys.insert(label->key());
    }
    const auto& texts = w.engine.Service<engine::Localization>();
    // These two minimums keep the nested loop below from passing with little or nothing to
    // compare.
    ASSERT_GE(texts.AvailableLocales().size(), 6u);
    EXPECT_GT(keys.size(), 10u) << "the scenes' labels were found";
    for (const auto* locale : texts.AvailableLocales())
        for (const std::string& key : keys) EXPECT_TRUE(texts.HasString(key, locale)) << locale->Code() << ": " << key;
}

// The rate-us popup covers the refuel popup, and the no-internet overlay covers both.
TEST(GameplayOverlays, DrawingOrderPutsNoInternetOverRateUsOverRefuel) {
    StartupWorld w;
    // Starts online so that the no-internet overlay stays out of the first two checks.
    engine::ScopedNetworkReachability online(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    ASSERT_TRUE(w.engine.scenes().LoadSceneImmediate(GameScenes::kGameplay));
    w.Frames(1);
    UIManager& ui = UIManager::Instance();
    RefuelScreen* refuel = ui.GetScreen<RefuelScreen>();
    ASSERT_NE(refuel, nullptr);
    ASSERT_NE(ui.GetScreen<RateUsScreen>(), nullptr);
    // The point is taken once, from the lowest of the three popups, and reused, so each later
    // answer tells what covers that same button.
    const auto centre = w.input.ScreenCenterOf("RefuelScreen/Panel/RefuelButton");
    ASSERT_TRUE(centre.has_value());
    // Climbs from the object hit to the screen that owns it; "none" means that nothing was hit or
    // that the object belongs to no screen.
    auto topmostScreen = [&] {
        engine::GameObject* hit = w.input.HitAt(*centre);
        GameScreen* screen = hit ? hit->GetComponentInParent<GameScreen>() : nullptr;
        return screen ? screen->Key() : std::string("none");
    };
    refuel->Show();  // a first show also opens the rate-us popup over it
    EXPECT_EQ(topmostScreen(), "RateUsScreen");
    ui.GetScreen<RateUsScreen>()->Hide();
    EXPECT_EQ(topmostScreen(), "RefuelScreen");
    engine::Network::SetReachability(engine::NetworkReachability::NotReachable);
    // Show and Hide are checked with no frame between, but the lost connection gets one frame to
    // bring up its overlay.
    w.Frames(1);
    EXPECT_EQ(topmostScreen(), "NoInternetView");
}

}  // namespace
