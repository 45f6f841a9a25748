/*
 * Checks how the gameplay scene wires its screens, native-ad items and loaders together. One pass
 * gathers the keys of screens that list items and inspects those items, a second counts loaders by
 * screen key, and the two results are then compared.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "2_Toolkit/UI/GameScreen.h"
#include "Scenes/GameBoot.h"
#include "Scenes/GameScenes.h"
#include "_FrameWork_Kelvo/3rd/3rd/Ads/MobileAds/NativeAdsAdLoader.h"
#include "support/GameTestFixture.h"

namespace {

class GameplayNativeAdsTest : public GameTest {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes gtest skip the test body, so no check runs against an
        // unprepared engine.
        ASSERT_TRUE(GameBoot::Prepare(engine).IsOk());
        engine.scenes().LoadSceneImmediate(GameScenes::kGameplay);
        Frames(2);
    }
};

// Every screen of the scene whose list of native-ad items is filled has one loader of its own,
// and every item of those lists has each part a loader binds.
TEST_F(GameplayNativeAdsTest, EveryScreenWithNativeItemsHasItsOwnLoaderAndCompleteItems) {
    std::set<std::string> withItems;
    for (const GameScreen* screen : engine.FindObjectsOfType<GameScreen>()) {
        if (screen->listNativeAdItems.empty()) continue;
        withItems.insert(screen->Key());
        for (const auto& ref : screen->listNativeAdItems) {
            const NativeAdItem* item = ref.Get();
            // Fatal, because the lines below dereference the item.
            ASSERT_NE(item, nullptr) << screen->Key();
            SCOPED_TRACE(screen->Key() + "/" + item->gameObject().Name());
            EXPECT_TRUE(item->bigIcon && item->smallIconChoice && item->headline && item->advertiser && item->cta);
            EXPECT_TRUE(item->IsFree()) << "an item starts with its placeholder";
        }
    }
    std::map<std::string, int> loaders;
    for (const NativeAdsAdLoader* loader : engine.FindObjectsOfType<NativeAdsAdLoader>()) {
        const GameScreen* screen = loader->screen.Get();
        ASSERT_NE(screen, nullptr) << "a loader without its screen";
        ++loaders[screen->Key()];
    }
    // The exact set is pinned, so giving items to another screen means extending this list.
    EXPECT_EQ(withItems, (std::set<std::string>{"BikeSelectScreen", "PlaySoundBikeSelectView",
                                                "PlaySoundCategorySelectScreen", "PlaySoundGameplayView"}));
    // Indexing adds a zero entry for a screen without a loader, which fails here. After this loop
    // the map holds every key in withItems, so the size check below can fail only for a loader on
    // some other screen.
    for (const std::string& key : withItems) EXPECT_EQ(loaders[key], 1) << key;
    EXPECT_EQ(loaders.size(), withItems.size()) << "a loader on a screen with no items";
}

}  // namespace
