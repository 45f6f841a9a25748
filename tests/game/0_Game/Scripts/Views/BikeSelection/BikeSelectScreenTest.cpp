/*
 * These tests check the bike shop by building a menu scene with chosen prices and a chosen saved
 * record, opening the shop from the home menu and tapping it as a player would. The shared fixture
 * starts the scene, opens the screen and clears the recorded vibrations, so that a test sees only
 * the pulses of its own taps. Results are read on several sides: the screen's own state, the money
 * in memory, the record on disk and the list of items to draw. Bikes are addressed by id, which is
 * also their index in the price list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "0_Game/Scripts/Views/BikeSelection/BikeSelectScreen.h"
#include "0_Game/Scripts/Views/BikeSelection/BikeUIItem.h"
#include "0_Game/Scripts/Views/HomeScreen.h"
#include "0_Game/Scripts/Views/MessageView.h"
#include "Scenes/MenusWorld.h"
#include "engine/ui/ui_draw_list.h"

namespace {

using menus_test::MenusOptions;
using menus_test::MenusWorld;

constexpr const char* kContent = "BikeSelectScreen/List/Content";

// Builds the scene path of a bike's row or of one part of it: Row(1, "BuyButton") gives
// "BikeSelectScreen/List/Content/Bike1/BuyButton", and Row(1) stops at "Bike1".
std::string Row(int bike, const char* part = nullptr) {
    std::string path = std::string(kContent) + "/Bike" + std::to_string(bike);
    return part ? path + "/" + part : path;
}

// A started game scene (intro passed) with the shop over `prices`, shown from the home menu.
struct Shop {
    MenusWorld w;
    explicit Shop(std::vector<int> prices, std::string record = R"({"Money":2000,"IsShowIntroView":true})")
        : w(MenusOptions::Record(std::move(record))) {
        // The saved record goes in when the world is constructed, while the shop and its prices
        // are handed over at Start. Both must be in place before the tap that opens the screen.
        MenusOptions options;
        options.shop = true;
        options.bikePrices = std::move(prices);
        w.Start(options);
        w.Tap("HomeScreen/BikeButton");
        w.Frames(2);
        engine::Vibrator::Instance().ClearRecord();
    }
    BikeSelectScreen& screen() { return w.Screen<BikeSelectScreen>(); }
    // The bike must have a row in the list, because the result of the lookup is dereferenced
    // without a check.
    BikeUIItem& item(int bike) { return *w.driver.Find(Row(bike))->GetComponent<BikeUIItem>(); }
    // Looks for a drawn graphic that sits on the named object itself. Graphics on its children do
    // not count, so a row is reported as drawn only through its own graphic.
    bool Drawn(const std::string& path) {
        const engine::GameObject* object = w.driver.Find(path);
        for (const engine::UiDrawItem& d : engine::BuildDrawList(w.engine))
            if (&d.graphic->gameObject() == object) return true;
        return false;
    }
};

TEST(BikeSelectScreen, RowsFollowTheIdsWithAnAdRowAfterEveryThirdBike) {
    struct Case {
        int bikes;
        std::string rows;  // B: a bike, A: an ad row, top to bottom
    };
    const Case cases[] = {{0, ""}, {1, "B"}, {2, "BB"}, {3, "BBBA"}, {5, "BBBABB"}, {6, "BBBABBBA"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bikes);
        Shop shop(std::vector<int>(static_cast<std::size_t>(c.bikes), 100));
        const engine::GameObject* content = shop.w.driver.Find(kContent);
        std::string rows;
        // Starts above any real row, so that the first row passes the "lower than the last" check.
        float lastTop = 1e9f;
        int id = 0;
        for (const engine::GameObject* row : content->Children()) {
            ASSERT_TRUE(row->activeSelf()) << "ad rows show with the shop";
            const bool bike = row->GetComponent<BikeUIItem>() != nullptr;
            rows += bike ? 'B' : 'A';
            if (bike) {
                // The expected id moves on only at a bike, so an ad row between two bikes must not
                // use up an id: in BBBAB the last bike has id 3.
                EXPECT_EQ(row->GetComponent<BikeUIItem>()->Id(), id++);
            }
            const float top = row->GetComponent<engine::RectTransform>()->worldRect().YMax();
            EXPECT_LT(top, lastTop) << "laid out top to bottom";
            lastTop = top;
        }
        EXPECT_EQ(rows, c.rows);
        // Integer division gives one ad row per full group of three: 5 bikes give 1, 6 give 2, and
        // 2 give none.
        EXPECT_EQ(shop.screen().listNativeAdItems.size(), static_cast<std::size_t>(c.bikes / 3));
    }
}

// Sets the money just below, at and above a price of 1000 to pin the rule that equal money is
// enough. A refused purchase must leave the money and the row as they were and show the message
// instead.
TEST(BikeSelectScreen, BuyingTakesThePriceWhenTheMoneyCoversIt) {
    struct Case {
        const char* name;
        float money;
        bool bought;
        float left;
    };
    const Case cases[] = {
        {"money equal to the price", 1000.f, true, 0.f},
        {"money above the price", 1500.5f, true, 500.5f},
        {"money just below the price", 999.5f, false, 999.5f},
        {"money below zero", -50.f, false, -50.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Shop shop({1000, 5000}, R"({"IsShowIntroView":true,"Money":)" + std::to_string(c.money) + "}");
        ASSERT_TRUE(shop.w.Tap(Row(0, "BuyButton")));
        // The tap gives one pulse whether or not the purchase goes through.
        EXPECT_EQ(shop.w.Pulses(), (std::vector<std::int64_t>{50}));
        EXPECT_FLOAT_EQ(shop.w.data->GetCurrentMoney(), c.left);
        EXPECT_EQ(shop.item(0)._isUnlocked, c.bought);
        EXPECT_EQ(shop.w.Screen<MessageView>()._isShowing, !c.bought);
        EXPECT_EQ(shop.w.driver.Find(Row(0, "PlayButton"))->activeSelf(), c.bought);
        EXPECT_EQ(shop.w.driver.Find(Row(0, "BuyButton"))->activeSelf(), !c.bought);
        // The record on disk holds the purchase and the money left at once.
        const GameData stored = shop.w.Stored();
        EXPECT_EQ(std::count(stored.BikeUnlockedIds.begin(), stored.BikeUnlockedIds.end(), 0), c.bought ? 1 : 0);
        if (c.bought) {
            EXPECT_FLOAT_EQ(stored.Money, c.left);
        }
        shop.w.Frames(2);  // the money label follows at the next physics step
        // The label drops the fraction toward zero, as the cast does: 500.5 left shows "500" and
        // 999.5 shows "999".
        EXPECT_EQ(shop.w.driver.Find("BikeSelectScreen/Wallet/Money")->GetComponent<engine::Text>()->text(),
                  std::to_string(static_cast<int>(c.left)));
    }
}

TEST(BikeSelectScreen, ASecondBuyOfTheSameBikeTakesNothing) {
    Shop shop({600, 600});
    BikeUIItem& item = shop.item(0);
    engine::Button* buy = item._buyButton.Get();
    // The click event is raised directly because a purchase hides the buy button, so a second
    // ordinary tap could not reach it. Two raises without a frame between them must charge once:
    // 2000 - 600 = 1400, where a double charge would leave 800.
    buy->onClick.Raise();
    buy->onClick.Raise();  // a second finger's click in the same frame
    EXPECT_FLOAT_EQ(shop.w.data->GetCurrentMoney(), 1400.f);
    EXPECT_EQ(shop.w.Stored().BikeUnlockedIds, (std::vector<int>{0}));
}

TEST(BikeSelectScreen, OnlyABoughtRowPlaysFromItsBody) {
    Shop shop({100, 100}, R"({"Money":2000,"IsShowIntroView":true,"BikeUnlockedIds":[1]})");
    shop.w.Tap(Row(0));  // locked: the body ignores the tap
    EXPECT_FALSE(shop.w.prefs.HasKey("done_ads"));
    EXPECT_TRUE(shop.screen()._isShowing);
    shop.w.Tap(Row(1));  // bought: the body plays, which marks the first play
    EXPECT_TRUE(shop.w.prefs.HasKey("done_ads"));
}

// Loads records with missing, repeated, out-of-range, negative and huge values. Ids without a row,
// such as 99 and -7, must not disturb the bikes that exist.
TEST(BikeSelectScreen, ASavedRecordWithOddOrMissingValuesDoesNotBreakTheShop) {
    struct Case {
        const char* record;
        std::vector<bool> bought;
        const char* money;
    };
    const Case cases[] = {
        {R"({"IsShowIntroView":true})", {false, false}, "0"},
        {R"({"IsShowIntroView":true,"Money":500,"BikeUnlockedIds":[1,1,99,-7]})", {false, true}, "500"},
        {R"({"IsShowIntroView":true,"Money":-12.7})", {false, false}, "-12"},
        {R"({"IsShowIntroView":true,"Money":1e30})", {false, false}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        Shop shop({0, 300}, c.record);
        for (int i = 0; i < 2; ++i) EXPECT_EQ(shop.item(i)._isUnlocked, c.bought[static_cast<std::size_t>(i)]);
        if (c.money) {
            EXPECT_EQ(shop.w.driver.Find("BikeSelectScreen/Wallet/Money")->GetComponent<engine::Text>()->text(), c.money);
        }
        shop.w.Tap(Row(0, "BuyButton"));  // the free bike: bought unless the money is below zero
        // The first bike costs 0, so missing money, which reads as 0, still covers it, while -12.7
        // does not.
        EXPECT_EQ(shop.item(0)._isUnlocked, shop.w.data->GetCurrentMoney() >= 0.f);
    }
}

TEST(BikeSelectScreen, RowsOutsideTheListAreNeitherDrawnNorTappableAndADragScrolls) {
    Shop shop(std::vector<int>(6, 100));
    EXPECT_TRUE(shop.w.driver.IsTappable(Row(0, "BuyButton")));
    EXPECT_TRUE(shop.Drawn(Row(0)));
    EXPECT_FALSE(shop.w.driver.IsTappable(Row(5, "BuyButton")));
    EXPECT_FALSE(shop.Drawn(Row(5)));
    // The tap's result is left unchecked on purpose: what counts is that bike 5 stays locked.
    shop.w.Tap(Row(5, "BuyButton"));
    EXPECT_FALSE(shop.item(5)._isUnlocked) << "a tap where the hidden row lies buys nothing";

    // A drag that starts on a buy button scrolls the list and buys nothing.
    ASSERT_TRUE(shop.w.driver.Drag(Row(1, "BuyButton"), {0, 1600}, 8));
    shop.w.Frames(60);
    EXPECT_FALSE(shop.item(1)._isUnlocked);
    // The money is still the full 2000, so neither the tap on the hidden row nor the drag across
    // the buttons has charged anything.
    EXPECT_FLOAT_EQ(shop.w.data->GetCurrentMoney(), 2000.f);
    EXPECT_TRUE(shop.w.driver.IsTappable(Row(5, "BuyButton")));
    EXPECT_TRUE(shop.Drawn(Row(5)));
    EXPECT_FALSE(shop.Drawn(Row(0)));

    // Back home and into the shop again: the list is at its top.
    shop.w.Tap("BikeSelectScreen/BackButton");
    EXPECT_TRUE(shop.w.Screen<HomeScreen>()._isShowing);
    EXPECT_FALSE(shop.screen()._isShowing);
    shop.w.Tap("HomeScreen/BikeButton");
    EXPECT_FLOAT_EQ(shop.screen()._bikesScrollRect->verticalNormalizedPosition(), 1.f);
    EXPECT_TRUE(shop.w.driver.IsTappable(Row(0, "BuyButton")));
}

}  // namespace
