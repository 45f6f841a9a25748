/*
 * Builds two full-screen menus, the home menu and the intro, as object trees, and hands them to
 * the gameplay scene's screen list. Each builder creates a canvas with its view component, fills
 * it with pictures and labels, and stores pointers to the controls in the view's fields. No click
 * handlers are attached here; the views get only the buttons. Positions count from the screen's
 * centre in the 1080 x 1920 space, so y = 960 is the top edge.
 */
#include "0_Game/Scripts/Views/HomeScreen.h"
#include "0_Game/Scripts/Views/IntroView.h"
#include "Scenes/GameScenes.h"
#include "Scenes/SceneKit.h"

namespace GameScenes {

using namespace scenekit;

namespace {

// The three mode buttons are 200 high and stand 260 apart (80, -180, -440), which leaves 60
// between them; a fourth would follow at -700.
HomeScreen& BuildHome(engine::Engine& e) {
    HomeScreen& view = MakeScreen<HomeScreen>(e, "HomeScreen", SortingOrder::kModeScreen);
    engine::GameObject& root = view.gameObject();
    MakeImage(root, "Background", Stretch(), engine::Color::White(), SpriteOrNull(e, "ui/background"));
    MakeLocalizedText(root, "Title", Centered({0, 700}, {960, 160}), "home.title", 88);
    MakeImage(root, "Bike", Centered({0, 420}, {520, 300}), engine::Color::White(), SpriteOrNull(e, "ui/loading_bike"))
        .SetRaycastTarget(false);
    view._settingButton = &MakeButton(root, "SettingsButton", Centered({420, 860}, {140, 140}), engine::Color::White(),
                                      {}, SpriteOrNull(e, "ui/icons/icon_settings"));
    view._playMotorSimulatorButton = &MakeButton(root, "BikeButton", Centered({0, 80}, {820, 200}),
                                                 engine::Color::White(), "home.bike", SpriteOrNull(e, "ui/button_orange"));
    view._playCarSimButton = &MakeButton(root, "CarButton", Centered({0, -180}, {820, 200}), engine::Color::White(),
                                         "home.car", SpriteOrNull(e, "ui/button_primary"));
    view._playMotorSirenButton = &MakeButton(root, "SoundButton", Centered({0, -440}, {820, 200}),
                                             engine::Color::White(), "home.sounds", SpriteOrNull(e, "ui/button_green"));
    // The car tutorial's hint hangs on the car button's corner.
    engine::Image& hint = MakeImage(view._playCarSimButton->gameObject(), "TutorialHint",
                                    {{1.f, 1.f}, {1.f, 1.f}, {-20.f, -10.f}, {260.f, 90.f}, {1.f, 0.f}}, palette::Accent,
                                    SpriteOrNull(e, "ui/panel"));
    // The hint covers part of its button and sticks out above it, so it must not take taps meant
    // for what lies beneath.
    hint.SetRaycastTarget(false);
    MakeLocalizedText(hint.gameObject(), "Label", Stretch(8.f), "home.car_hint", 38, palette::Background);
    // The tutorial component sits on the hint object itself, and the home view keeps a pointer to
    // it.
    view._tutorial = hint.gameObject().AddComponent<PlayCarSimulatorTutorial>();
    return view;
}

IntroView& BuildIntro(engine::Engine& e) {
    IntroView& view = MakeScreen<IntroView>(e, "IntroView", SortingOrder::kIntro);
    engine::GameObject& root = view.gameObject();
    MakeImage(root, "Background", Stretch(), engine::Color::White(), SpriteOrNull(e, "ui/background_light"));
    MakeImage(root, "Bike", Centered({0, 380}, {720, 420}), engine::Color::White(), SpriteOrNull(e, "ui/loading_bike"))
        .SetRaycastTarget(false);
    MakeLocalizedText(root, "Title", Centered({0, 760}, {960, 160}), "intro.title", 92, palette::Background);
    MakeLocalizedText(root, "Message", Centered({0, -40}, {900, 300}), "intro.message", 50, palette::Panel);
    engine::Button& start = MakeButton(root, "StartButton", Centered({0, -560}, {600, 170}), engine::Color::White(),
                                       "intro.start", SpriteOrNull(e, "ui/button_orange"));
    start.gameObject().SetActive(false);  // the intro's Show brings it up
    view._startButton = &start;
    return view;
}

}  // namespace

// Appends to both lists rather than assigning them, because the other gameplay builders share the
// same `screens`.
void BuildGameplayMenus(engine::Engine& e, ScreenList& screens) {
    HomeScreen& home = BuildHome(e);
    IntroView& intro = BuildIntro(e);
    screens.views.insert(screens.views.end(), {&home, &intro});
    // The intro over the home menu, which lies ready beneath it.
    screens.showOnStart.insert(screens.showOnStart.end(), {&intro, &home});
}

}  // namespace GameScenes
