// The game's own first screens (loading, language selection) drawn offscreen and played with
// the mouse.
#include <gtest/gtest.h>

#include "0_Game/Scripts/Views/BikeSelection/BikeSelectScreen.h"
#include "0_Game/Scripts/Views/CarSimMode/CarSelectScreen/CarSelectScreen.h"
#include "0_Game/Scripts/Views/MessageView.h"
#include "0_Game/Scripts/Views/NoInternetView.h"
#include "0_Game/Scripts/Views/RefuelScreen.h"
#include "0_Game/Scripts/Views/SettingsView/SettingScreen.h"
#include "2_Toolkit/Database/DataManager.h"
#include "2_Toolkit/UI/RateUsScreen.h"
#include "2_Toolkit/UI/UIManager.h"
#include "Scenes/GameScenes.h"
#include "engine/platform/network.h"
#include "engine/services/mobile_ads/full_screen_stage.h"
#include "engine/ui/ui_test_driver.h"
#include "engine/device/permissions.h"
#include "engine/localization/localization.h"
#include "engine/presenter/overlays.h"
#include "tests/game/Scenes/StartupWorld.h"
#include "tests/engine/presenter/presenter_test_support.h"

using namespace engine;
using namespace engine::presenter_test;

namespace {

// The real game booted on a headless engine, drawn only when asked (its frames stay quick).
struct DrawnGame {
    StartupWorld world;
    std::unique_ptr<DesktopPresenter> presenter;

    DrawnGame() {
        presenter = DrawOnRequest(world.engine);
        world.Boot();
    }
    // The start-up asks for the camera: the player answers in the presenter's dialog.
    void AnswerCameraDialog(bool allow) {
        Seconds(0.1f);
        const PermissionDialogLayout l = LayoutPermissionDialog(1080, 1920);
        const Box& b = allow ? l.allow : l.deny;
        const int x = static_cast<int>(b.x + b.w / 2), y = static_cast<int>(b.y + b.h / 2);
        PushMouseButton(true, x, y);
        PushMouseButton(false, x, y);
        presenter->PumpEvents();
        world.Frames(1);
    }
    FrameImage Draw() {
        presenter->RenderFrame();
        return presenter->CaptureFrame();
    }
    void Seconds(float s) { world.Frames(static_cast<int>(s / StartupWorld::kFrame)); }
};

// The loading bar's fill (orange to yellow) inside its frame, 840 x 56 at 420 below the centre.
int BarFill(const FrameImage& f) {
    return CountPixels(f, 120, 1380 - 2, 960, 1380 + 2, [](Rgba8 p) { return p.r > 200 && p.g > 120 && p.b < 120; });
}

// Light label pixels in the label's box under the bar.
int LabelInk(const FrameImage& f) {
    return CountPixels(f, 120, 1420, 960, 1500, [](Rgba8 p) { return p.r > 110 && p.b > 130; });
}

}  // namespace

TEST(GameScreens, LoadingScreenBarFillsAndItsLabelShows) {
    DrawnGame game;
    game.Seconds(0.2f);
    ASSERT_EQ(Permissions::Instance().PendingRequests().size(), 1u) << "the start-up asks for the camera";
    game.AnswerCameraDialog(true);
    EXPECT_TRUE(Permissions::Instance().HasUserAuthorizedPermission("android.permission.CAMERA"));
    game.Seconds(1.f);
    const FrameImage early = game.Draw();
    game.Seconds(2.f);
    const FrameImage later = game.Draw();
    EXPECT_GT(BarFill(early), 0);
    EXPECT_GT(BarFill(later), BarFill(early) * 2) << "the bar grows";
    EXPECT_LT(BarFill(later), 840 * 5) << "and is not full yet";
    EXPECT_GT(LabelInk(early), 100) << "the loading label is drawn";
    // Not blank: the title and the bike picture are there too.
    EXPECT_GT(CountPixels(later, 0, 0, 1080, 1920, [](Rgba8 p) { return p.r > 200; }), 10000);
}

TEST(GameScreens, LanguageButtonsAreDrawnAndTakeTheMouse) {
    DrawnGame game;
    game.AnswerCameraDialog(false);
    ASSERT_TRUE(game.world.RunUntilScene(GameScenes::kLanguageSelect));
    game.Seconds(0.2f);
    // The second language's row: 480 - 170 above the list, which sits 40 above the centre.
    const Pixel second = ToPixel({250.f, 40.f + 310.f});
    const Pixel first = ToPixel({250.f, 40.f + 480.f});
    auto selected = [](Rgba8 p) { return p.b > 200 && p.r < 120; };  // the blue selected row
    FrameImage f = game.Draw();
    EXPECT_TRUE(selected(f.At(first.x, first.y)));
    EXPECT_FALSE(selected(f.At(second.x, second.y)));

    PushMouseButton(true, second.x, second.y);
    game.presenter->PumpEvents();
    game.world.Frames(1);
    PushMouseButton(false, second.x, second.y);
    game.presenter->PumpEvents();
    game.world.Frames(2);

    Localization& languages = game.world.engine.Service<Localization>();
    ASSERT_GE(languages.AvailableLocales().size(), 2u);
    EXPECT_EQ(languages.SelectedLocale(), languages.AvailableLocales()[1]);
    f = game.Draw();
    EXPECT_TRUE(selected(f.At(second.x, second.y))) << "the tapped language shows as selected";
    EXPECT_FALSE(selected(f.At(first.x, first.y)));
}

// Each overlay of the game scene drawn over the home menu: its panel, its controls' colours
// and, for the rate-us popup, the stars turning gold one by one.
TEST(GameScreens, OverlaysAreDrawnWithTheirControls) {
    DrawnGame game;
    game.AnswerCameraDialog(true);
    ASSERT_TRUE(game.world.RunUntilScene(GameScenes::kLanguageSelect));
    ASSERT_TRUE(game.world.engine.scenes().LoadSceneImmediate(GameScenes::kGameplay));
    game.Seconds(0.2f);
    UIManager& ui = UIManager::Instance();
    auto white = [](Rgba8 p) { return p.r > 235 && p.g > 235 && p.b > 235; };
    auto orange = [](Rgba8 p) { return p.r > 200 && p.g > 110 && p.g < 190 && p.b < 120; };
    auto green = [](Rgba8 p) { return p.g > 140 && p.r < 90 && p.b < 130; };
    auto gold = [](Rgba8 p) { return p.r > 220 && p.g > 170 && p.b < 120; };
    auto silver = [](Rgba8 p) { return p.r > 200 && p.b > 220 && p.g > 210; };
    auto at = [](const FrameImage& f, Vector2 v) {
        const Pixel p = ToPixel(v);
        return f.At(p.x, p.y);
    };

    ui.GetScreen<SettingScreen>()->Show();
    FrameImage f = game.Draw();
    EXPECT_TRUE(white(at(f, {-380.f, 0.f}))) << "the settings panel";
    EXPECT_TRUE(green(at(f, {200.f, 140.f}))) << "the sound switch, on";
    ui.GetScreen<SettingScreen>()->Hide();

    ui.GetScreen<MessageView>()->Show(MessageView::kNotEnoughMoneyKey);
    f = game.Draw();
    EXPECT_TRUE(white(at(f, {-380.f, 0.f}))) << "the message panel";
    EXPECT_GT(CountPixels(f, 140, 770, 940, 970, [](Rgba8 p) { return p.r < 80 && p.b < 120; }), 500) << "its text";
    ui.GetScreen<MessageView>()->Hide();

    game.world.prefs.SetInt("done_rate", 0);  // the refuel popup alone first
    ui.GetScreen<RefuelScreen>()->Show();
    f = game.Draw();
    EXPECT_TRUE(orange(at(f, {-220.f, -260.f}))) << "the refuel button";
    game.world.prefs.DeleteKey("done_rate");
    ui.GetScreen<RefuelScreen>()->Show();  // now the rate-us popup opens over it
    f = game.Draw();
    EXPECT_TRUE(silver(at(f, {-320.f, -110.f}))) << "an empty first star";
    EXPECT_FALSE(orange(at(f, {-220.f, -260.f}))) << "the refuel button is covered";
    ASSERT_TRUE(game.world.input.Tap("RateUsScreen/Panel/Stars/Star2"));
    game.Seconds(0.15f);
    f = game.Draw();
    EXPECT_TRUE(gold(at(f, {-320.f, -110.f})));
    EXPECT_TRUE(gold(at(f, {-160.f, -110.f})));
    EXPECT_TRUE(silver(at(f, {160.f, -110.f}))) << "the fourth star stays empty";

    engine::ScopedNetworkReachability offline(engine::NetworkReachability::NotReachable);
    game.world.Frames(1);
    f = game.Draw();
    EXPECT_TRUE(orange(at(f, {-250.f, -260.f}))) << "the no-internet button, over everything";
}

namespace {

// Mouse clicks on the drawn game, at an object's centre.
struct MouseRoute : DrawnGame {
    UiTestDriver& driver = world.input;

    bool Click(const std::string& path) {
        const auto at = driver.ScreenCenterOf(path);
        if (!at) return false;
        ClickAt(static_cast<int>(at->x), 1920 - static_cast<int>(at->y));
        return true;
    }
    void ClickAt(int x, int y) {
        PushMouseButton(true, x, y);
        presenter->PumpEvents();
        world.Frames(1);
        PushMouseButton(false, x, y);
        presenter->PumpEvents();
        world.Frames(2);
    }
    void Wheel(int x, int y, float steps) {
        SDL_Event ev{};
        ev.type = SDL_MOUSEWHEEL;
        ev.wheel.preciseY = steps;
        ev.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
        ev.wheel.mouseX = x;
        ev.wheel.mouseY = y;
        ASSERT_EQ(SDL_PushEvent(&ev), 1) << SDL_GetError();
        presenter->PumpEvents();
        world.Frames(2);
    }
    bool Shows(const char* key) {
        const UIManager* ui = world.engine.FindObjectOfType<UIManager>();
        const GameScreen* screen = ui ? ui->FindScreen(key) : nullptr;
        return screen && screen->_isShowing;
    }
    float Money() { return world.engine.FindObjectOfType<DataManager>()->GetCurrentMoney(); }
    // A first launch played from the camera dialog through the language screen and the intro.
    bool ReachHomeMenu() {
        AnswerCameraDialog(true);
        if (!world.RunUntilScene(GameScenes::kLanguageSelect)) return false;
        Seconds(0.5f);
        if (!Click("LanguageSelectView/NextButton") || !world.RunUntilScene(GameScenes::kGameplay)) return false;
        Seconds(0.2f);
        return Shows("IntroView") && Click("IntroView/StartButton") && Shows("HomeScreen");
    }
};

}  // namespace

TEST(GameScreens, TheBikeRouteIsPlayableWithTheMouse) {
    MouseRoute game;
    ASSERT_TRUE(game.ReachHomeMenu());
    ASSERT_TRUE(game.Click("HomeScreen/BikeButton"));
    ASSERT_TRUE(game.Shows("BikeSelectScreen"));

    // The list is clipped to its frame: nothing of the rows below its bottom edge.
    const auto list = game.driver.Find("BikeSelectScreen/List")->GetComponent<RectTransform>()->worldRect();
    const int bottom = 1920 - static_cast<int>(list.YMin());
    auto rowWhite = [](Rgba8 p) { return p.r > 235 && p.g > 235 && p.b > 235; };
    const FrameImage top = game.Draw();
    EXPECT_GT(CountPixels(top, 100, bottom - 200, 980, bottom, rowWhite), 1000) << "a row reaches the bottom edge";
    EXPECT_EQ(CountPixels(top, 100, bottom + 2, 980, bottom + 30, rowWhite), 0) << "and is cut there";

    // The wheel and a drag both scroll it.
    const Vector2 middle = list.Center();
    game.Wheel(static_cast<int>(middle.x), 1920 - static_cast<int>(middle.y), -2.f);
    const float wheeled = game.world.engine.FindObjectOfType<BikeSelectScreen>()->_bikesScrollRect->verticalNormalizedPosition();
    EXPECT_LT(wheeled, 1.f);
    game.ClickAt(540, 1920 - static_cast<int>(middle.y));  // taps a row body: locked, nothing happens
    EXPECT_TRUE(game.Shows("BikeSelectScreen"));

    const float before = game.Money();
    game.world.engine.FindObjectOfType<BikeSelectScreen>()->_bikesScrollRect->SetVerticalNormalizedPosition(1.f);
    game.world.Frames(1);
    ASSERT_TRUE(game.Click("Content/Bike0/BuyButton"));
    EXPECT_LT(game.Money(), before) << "bought";
    ASSERT_TRUE(game.Click("Content/Bike0/PlayButton"));
    game.Seconds(0.5f);
    ASSERT_TRUE(game.Shows("BikeSimGameplayScreen"));
    ASSERT_TRUE(game.Click("TopPanel/BackButton"));
    game.Seconds(0.5f);
    // The first interstitial since the first play (its window placeholder is the
    // executable's, tested with the overlays): closed.
    EXPECT_TRUE(FullScreenAdStage::Of(game.world.engine).CloseNow());
    game.Seconds(0.2f);
    ASSERT_TRUE(game.Shows("BikeSelectScreen"));
    ASSERT_TRUE(game.Click("BikeSelectScreen/BackButton"));
    EXPECT_TRUE(game.Shows("HomeScreen"));
}

TEST(GameScreens, TheCarListIsPlayableWithTheMouse) {
    MouseRoute game;
    ASSERT_TRUE(game.ReachHomeMenu());
    ASSERT_TRUE(game.Click("HomeScreen/CarButton"));
    ASSERT_TRUE(game.Shows("CarSelectScreen"));
    const auto* list = game.world.engine.FindObjectOfType<CarSelectScreen>();
    auto selected = [&] { return list->_currentSelectedCarItem.Get()->Config().id; };
    game.Seconds(1.f);  // the first free car drives in

    // A locked car's tile, lock and all, takes the click: unlocked and selected.
    ASSERT_TRUE(game.Click("Content/Laferarri"));
    game.Seconds(1.5f);
    EXPECT_EQ(selected(), CarType::Laferarri);
    const auto& unlocked = game.world.engine.FindObjectOfType<DataManager>()->GameData().ListCarUnlocks;
    EXPECT_EQ(unlocked, std::vector<CarType>{CarType::Laferarri});

    // The last row lies below the list's frame until the wheel brings it up.
    const Vector2 middle = game.driver.Find("CarSelectScreen/List")->GetComponent<RectTransform>()->worldRect().Center();
    game.Wheel(static_cast<int>(middle.x), 1920 - static_cast<int>(middle.y), -10.f);
    ASSERT_TRUE(game.Click("Content/Lambor"));
    game.Seconds(1.5f);
    EXPECT_EQ(selected(), CarType::Lambor);
    ASSERT_TRUE(game.Click("CarSelectScreen/BackButton"));
    EXPECT_TRUE(game.Shows("HomeScreen"));
}
