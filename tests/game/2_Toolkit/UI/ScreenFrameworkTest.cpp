#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "2_Toolkit/UI/GameScreen.h"
#include "2_Toolkit/UI/UIManager.h"
#include "support/GameTestFixture.h"

namespace {

std::vector<std::string> gTrace;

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
    template <class T>
    T* MakeScreen(const char* name) {
        return engine.CreateGameObject(name)->AddComponent<T>();
    }
    void SetUp() override { gTrace.clear(); }
};

bool CanvasOn(GameScreen& s) { return s.gameObject().GetComponent<engine::Canvas>()->enabled(); }

}  // namespace

TEST_F(ScreenFrameworkTest, StartScreensShowOnlyAfterEveryInit) {
    auto* alpha = MakeScreen<AlphaScreen>("Alpha");
    auto* beta = MakeScreen<BetaScreen>("Beta");
    EXPECT_FALSE(CanvasOn(*alpha));  // hidden from creation on
    UIManager& ui = UIManager::Instance();
    ui._views = {beta, alpha};
    ui._showOnStartViews = {beta};
    Frames(1);
    EXPECT_EQ(gTrace, (std::vector<std::string>{"Beta.Init", "Alpha.Init", "Beta.Show sees Alpha"}));
    EXPECT_TRUE(beta->_isShowing);
    EXPECT_TRUE(CanvasOn(*beta));
    EXPECT_EQ(ui.GetScreen<AlphaScreen>(), alpha);
}

TEST_F(ScreenFrameworkTest, ShowAndHideAreIdempotentAndSwitchNativeItems) {
    auto* alpha = MakeScreen<AlphaScreen>("Alpha");
    engine::GameObject* itemObject = engine.CreateGameObject("Item");
    itemObject->SetActive(false);
    alpha->nativeAdItem = itemObject->AddComponent<NativeAdItem>();
    alpha->Init();
    auto* group = alpha->_canvasGroup.Get();
    group->SetInteractable(false);
    alpha->Hide();  // never shown: the base changes nothing
    EXPECT_FALSE(group->interactable());

    alpha->Show();
    EXPECT_TRUE(itemObject->activeSelf());
    EXPECT_TRUE(group->interactable());
    itemObject->SetActive(false);
    alpha->Show();  // already shown: items are not switched again
    EXPECT_FALSE(itemObject->activeSelf());

    alpha->Hide();
    EXPECT_FALSE(CanvasOn(*alpha));
    EXPECT_FALSE(group->interactable());
    EXPECT_FALSE(alpha->_isShowing);
}

TEST_F(ScreenFrameworkTest, CloseAllViewsRunsOverridesOfHiddenScreens) {
    auto* alpha = MakeScreen<AlphaScreen>("Alpha");
    auto* beta = MakeScreen<BetaScreen>("Beta");
    UIManager& ui = UIManager::Instance();
    ui._views = {alpha, beta};
    ui._showOnStartViews = {beta};
    Frames(1);
    gTrace.clear();
    ui.CloseAllViews();
    EXPECT_EQ(gTrace, (std::vector<std::string>{"Alpha.Hide"}));
    EXPECT_FALSE(beta->_isShowing);
}

TEST_F(ScreenFrameworkTest, DuplicateKeyStopsRegistrationAndShowsNothing) {
    auto* first = MakeScreen<AlphaScreen>("Alpha1");
    auto* second = MakeScreen<AlphaScreen>("Alpha2");
    auto* beta = MakeScreen<BetaScreen>("Beta");
    UIManager& ui = UIManager::Instance();
    ui._views = {first, second, beta};
    ui._showOnStartViews = {first};
    Frames(1);
    EXPECT_EQ(gTrace, (std::vector<std::string>{"Alpha.Init"}));
    EXPECT_EQ(ui.GetScreen<BetaScreen>(), nullptr);
    EXPECT_FALSE(first->_isShowing);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "AlphaScreen"));
}

TEST_F(ScreenFrameworkTest, NativeItemSetActiveFillsOnce) {
    engine::GameObject* itemObject = engine.CreateGameObject("Item");
    engine::GameObject* placeholder = engine.CreateGameObject("Load", itemObject);
    auto* item = itemObject->AddComponent<NativeAdItem>();
    item->load = placeholder;
    item->SetActive(false);
    EXPECT_FALSE(itemObject->activeSelf());
    EXPECT_FALSE(item->hasAD);
    EXPECT_TRUE(item->IsFree());
    item->SetActive(true);
    EXPECT_TRUE(item->hasAD);
    EXPECT_FALSE(placeholder->activeSelf());
    EXPECT_FALSE(item->IsFree());
}
