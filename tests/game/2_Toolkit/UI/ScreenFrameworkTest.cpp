/*
 * Tests the base screen and the registry that starts and closes screens. AlphaScreen and
 * BetaScreen write calls to the shared gTrace before handing them to GameScreen, which lets a test
 * compare the exact order. In the registry tests the screens are created, put into UIManager's two
 * lists and then registered by the first frame: Init runs along the list of views, and only
 * afterwards are the start screens shown. The lists must therefore be filled before Frames(1).
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "2_Toolkit/UI/GameScreen.h"
#include "2_Toolkit/UI/UIManager.h"
#include "support/GameTestFixture.h"

namespace {

// Outlives a single test, so SetUp empties it; leftover entries would break the exact comparisons
// of the next one.
std::vector<std::string> gTrace;

// Logs Init, Show and Hide on every call, including those the base then ignores, so the trace
// tells that an override ran even when the screen's state did not change.
class AlphaScreen : public GameScreen {
    VS_CLASS(AlphaScreen)
public:
    void Init() override {
        gTrace.push_back("Alpha.Init");
        GameScreen::Init();
    }
    void Show() override {
        gTrace.push_back("Alpha.Show");
        GameScreen::Show();
    }
    void Hide() override {
        gTrace.push_back("Alpha.Hide");  // side effect before the base, on every call
        GameScreen::Hide();
    }
};

// Show looks up AlphaScreen, so its entry tells whether Alpha was registered by then. Hide is not
// overridden, so closing this screen leaves nothing in the trace.
class BetaScreen : public GameScreen {
    VS_CLASS(BetaScreen)
public:
    void Init() override {
        gTrace.push_back("Beta.Init");
        GameScreen::Init();
    }
    void Show() override {
        // A start screen may already reach every other screen.
        gTrace.push_back(UIManager::Instance().GetScreen<AlphaScreen>() ? "Beta.Show sees Alpha" : "Beta.Show alone");
        GameScreen::Show();
    }
};

class ScreenFrameworkTest : public GameTest {
protected:
    // Gives each screen an object of its own. The pointer is borrowed and ends when that object is
    // destroyed.
    template <class T>
    T* MakeScreen(const char* name) {
        return engine.CreateGameObject(name)->AddComponent<T>();
    }
    void SetUp() override { gTrace.clear(); }
    // The scene's registry with its screens and start screens, as the scene data sets them.
    UIManager& Registry(std::initializer_list<GameScreen*> views, std::initializer_list<GameScreen*> start) {
        UIManager& ui = UIManager::Instance();
        ui._views.assign(views.begin(), views.end());
        ui._showOnStartViews.assign(start.begin(), start.end());
        return ui;
    }
};

// Reads visibility from the canvas, because a hidden screen keeps its object and has only the
// canvas disabled. The screen's object must have a Canvas.
bool CanvasOn(GameScreen& s) { return s.gameObject().GetComponent<engine::Canvas>()->enabled(); }

}  // namespace

TEST_F(ScreenFrameworkTest, StartScreensShowOnlyAfterEveryInit) {
    auto* alpha = MakeScreen<AlphaScreen>("Alpha");
    auto* beta = MakeScreen<BetaScreen>("Beta");
    EXPECT_FALSE(CanvasOn(*alpha));  // hidden from creation on
    UIManager& ui = UIManager::Instance();
    // Beta is first in the list and also the start screen. If Show followed directly on its own
    // Init, Alpha would not be registered yet and the trace would read "Beta.Show alone".
    ui._views = {beta, alpha};
    ui._showOnStartViews = {beta};
    Frames(1);
    EXPECT_EQ(gTrace, (std::vector<std::string>{"Beta.Init", "Alpha.Init", "Beta.Show sees Alpha"}));
    EXPECT_TRUE(beta->_isShowing);
    EXPECT_TRUE(CanvasOn(*beta));
    EXPECT_EQ(ui.GetScreen<AlphaScreen>(), alpha);
}

TEST_F(ScreenFrameworkTest, ShowAndHideAreIdempotentAndSwitchEveryNativeItem) {
    auto* alpha = MakeScreen<AlphaScreen>("Alpha");
    // Keeps creation order: index 0 is the single item, 1 and 2 are the rows. A braced list is
    // evaluated from left to right, so Row0 comes before Row1.
    std::vector<engine::GameObject*> items;
    auto item = [&](const char* name) {
        engine::GameObject* object = engine.CreateGameObject(name);
        object->SetActive(false);
        items.push_back(object);
        return object->AddComponent<NativeAdItem>();
    };
    alpha->nativeAdItem = item("Item");
    alpha->listNativeAdItems = {item("Row0"), item("Row1")};
    auto active = [&] {
        std::vector<bool> out;
        for (const auto* object : items) out.push_back(object->activeSelf());
        return out;
    };
    // No registry frame runs in this test, so Init is called by hand.
    alpha->Init();
    auto* group = alpha->_canvasGroup.Get();
    // Switched off by hand, so the Show further down has to switch it on again to pass.
    group->SetInteractable(false);
    alpha->Hide();  // never shown: the base changes nothing
    EXPECT_FALSE(group->interactable());

    alpha->Show();
    EXPECT_EQ(active(), (std::vector<bool>{true, true, true}));
    EXPECT_TRUE(group->interactable());
    // Two items go off behind the screen's back; a second Show that did its full work would bring
    // all three back on.
    items[0]->SetActive(false);
    items[2]->SetActive(false);
    alpha->Show();  // already shown: items are not switched again
    EXPECT_EQ(active(), (std::vector<bool>{false, true, false}));

    // All three are on again, so the check after Hide proves that each one was switched off.
    items[0]->SetActive(true);
    items[2]->SetActive(true);
    alpha->Hide();
    EXPECT_EQ(active(), (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(CanvasOn(*alpha));
    EXPECT_FALSE(group->interactable());
    EXPECT_FALSE(alpha->_isShowing);
    // The same trick the other way round: a second Hide that did its full work would switch this
    // item off.
    items[1]->SetActive(true);
    alpha->Hide();  // already hidden: items are not switched again
    EXPECT_EQ(active(), (std::vector<bool>{false, true, false}));
}

TEST_F(ScreenFrameworkTest, CloseAllViewsRunsOverridesOfHiddenScreens) {
    auto* alpha = MakeScreen<AlphaScreen>("Alpha");
    auto* beta = MakeScreen<BetaScreen>("Beta");
    UIManager& ui = UIManager::Instance();
    ui._views = {alpha, beta};
    ui._showOnStartViews = {beta};
    Frames(1);
    // Drops the entries of the first frame, so the trace holds only what closing causes.
    gTrace.clear();
    ui.CloseAllViews();
    // Alpha was never shown, yet its override runs, so whatever a Hide override does before the
    // base also happens for hidden screens. Beta is closed as well but logs no Hide.
    EXPECT_EQ(gTrace, (std::vector<std::string>{"Alpha.Hide"}));
    EXPECT_FALSE(beta->_isShowing);
}

TEST_F(ScreenFrameworkTest, DuplicateKeyStopsRegistrationAndShowsNothing) {
    auto* first = MakeScreen<AlphaScreen>("Alpha1");
    auto* second = MakeScreen<AlphaScreen>("Alpha2");
    auto* beta = MakeScreen<BetaScreen>("Beta");
    UIManager& ui = UIManager::Instance();
    // The screen's type is the key. The second Alpha repeats it, so registration stops before that
    // screen's Init, Beta behind it is not reached, and even the start screen that did register
    // stays hidden.
    ui._views = {first, second, beta};
    ui._showOnStartViews = {first};
    Frames(1);
    EXPECT_EQ(gTrace, (std::vector<std::string>{"Alpha.Init"}));
    EXPECT_EQ(ui.GetScreen<BetaScreen>(), nullptr);
    EXPECT_FALSE(first->_isShowing);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "AlphaScreen"));
}

// A destroyed entry faults registration as a repeated key does: it stops there and no start
// screen shows, so a broken scene is plain at its first frame.
TEST_F(ScreenFrameworkTest, DestroyedEntryStopsRegistrationAndShowsNothing) {
    auto* alpha = MakeScreen<AlphaScreen>("Alpha");
    auto* beta = MakeScreen<BetaScreen>("Beta");
    UIManager& ui = Registry({beta, alpha}, {alpha});
    // Destroyed after the list was filled, so the entry remains with its target gone. It stands
    // first, so Alpha behind it is never registered.
    engine.Destroy(&beta->gameObject());
    Frames(1);
    EXPECT_TRUE(gTrace.empty());
    EXPECT_EQ(ui.GetScreen<AlphaScreen>(), nullptr);
    EXPECT_FALSE(alpha->_isShowing);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "registration stops here"));
}

// Closing every screen is a teardown: a destroyed entry does not keep the later ones up.
TEST_F(ScreenFrameworkTest, CloseAllViewsGoesOnPastADestroyedEntry) {
    auto* alpha = MakeScreen<AlphaScreen>("Alpha");
    auto* beta = MakeScreen<BetaScreen>("Beta");
    UIManager& ui = Registry({alpha, beta}, {alpha, beta});
    Frames(1);
    ASSERT_TRUE(beta->_isShowing);
    // Alpha comes before Beta in the list, so Beta closes only if the loop goes on past the dead
    // entry.
    engine.Destroy(&alpha->gameObject());
    ui.CloseAllViews();
    EXPECT_FALSE(beta->_isShowing);
    EXPECT_FALSE(CanvasOn(*beta));
}

TEST_F(ScreenFrameworkTest, NativeItemSetActiveFillsOnce) {
    engine::GameObject* itemObject = engine.CreateGameObject("Item");
    engine::GameObject* placeholder = engine.CreateGameObject("Load", itemObject);
    auto* item = itemObject->AddComponent<NativeAdItem>();
    item->load = placeholder;
    // Switching off fills nothing: hasAD stays false and the item still counts as free. The first
    // switch to on fills it, hides the load object and ends its being free.
    item->SetActive(false);
    EXPECT_FALSE(itemObject->activeSelf());
    EXPECT_FALSE(item->hasAD);
    EXPECT_TRUE(item->IsFree());
    item->SetActive(true);
    EXPECT_TRUE(item->hasAD);
    EXPECT_FALSE(placeholder->activeSelf());
    EXPECT_FALSE(item->IsFree());
}
