/*
 * Builds the gameplay scene's pop-ups: settings, message, refuel, rating and the no-connection
 * notice. Four of them share one shape, a dimming backdrop with a centred panel whose children are
 * placed from the panel's centre; the no-connection notice fills the screen instead. Each builder
 * stores the controls in its view's fields, and the rating screen also gets click listeners here.
 * The finished views are appended to the shared screen list but not to its show-on-start list.
 */
#include <string>

#include "0_Game/Scripts/Views/MessageView.h"
#include "0_Game/Scripts/Views/NoInternetView.h"
#include "0_Game/Scripts/Views/RefuelScreen.h"
#include "0_Game/Scripts/Views/SettingsView/SettingScreen.h"
#include "0_Game/Scripts/Views/SettingsView/SwitchButton.h"
#include "2_Toolkit/UI/RateUsScreen.h"
#include "_FrameWork_Kelvo/Common/ReviewClient.h"
#include "Scenes/GameScenes.h"
#include "Scenes/SceneKit.h"

namespace GameScenes {

using namespace scenekit;

namespace {

// A dimmed backdrop that also keeps taps from reaching the screen beneath.
engine::Image& MakeBackdrop(engine::GameObject& root) {
    // MakeImage leaves the raycast target on, and that is what stops the taps. Objects made later
    // under the same root lie over the backdrop, so build it first.
    return MakeImage(root, "Backdrop", Stretch(), engine::Color{0.f, 0.f, 0.f, 0.6f});
}

// Returns the panel's object, not its image, so that callers can parent their labels and buttons
// to it.
engine::GameObject& MakePanel(engine::Engine& e, engine::GameObject& root, engine::Vector2 size) {
    return MakeImage(root, "Panel", Centered({0, 0}, size), engine::Color::White(), SpriteOrNull(e, "ui/panel"))
        .gameObject();
}

// `position` is the button's centre, measured from the panel's centre. Both callers use half the
// panel's size less 70: an 880 x 900 panel gives {370, 380}. With a 110 wide button that leaves 15
// to the panel's edges, so a resized panel needs a new position.
engine::Button& MakeCloseButton(engine::Engine& e, engine::GameObject& panel, engine::Vector2 position) {
    return MakeButton(panel, "CloseButton", Centered(position, {110, 110}), palette::Muted, {},
                      SpriteOrNull(e, "ui/icons/icon_close"));
}

// One settings row: icon, label and the switch at the right.
SwitchButton& MakeSwitchRow(engine::Engine& e, engine::GameObject& panel, const std::string& name, float y,
                            const char* icon, const char* labelKey) {
    // Across the 760 wide row, which reaches 380 to each side, the icon spans -355 to -245, the
    // label -220 to 140 and the switch 150 to 370. A wider label would run into the switch.
    engine::GameObject& row = MakeObject(panel, name + "Row", Centered({0, y}, {760, 150}));
    MakeImage(row, "Icon", Centered({-300, 0}, {110, 110}), palette::Panel, SpriteOrNull(e, icon));
    MakeLocalizedText(row, "Label", Centered({-40, 0}, {360, 110}), labelKey, 52, palette::Background);
    // Made without a sprite or label, since the on and off pictures are handed to the SwitchButton
    // on the same object.
    engine::Button& button = MakeButton(row, name + "Switch", Centered({260, 0}, {220, 110}), engine::Color::White());
    auto* toggle = button.gameObject().AddComponent<SwitchButton>();
    toggle->_onSprite = SpriteOrNull(e, "ui/switch_on");
    toggle->_offSprite = SpriteOrNull(e, "ui/switch_off");
    // A new switch starts on. The call comes after both sprites are assigned, so they are in place
    // by then.
    toggle->SetIsOn(true);
    return *toggle;
}

SettingScreen& BuildSettings(engine::Engine& e) {
    SettingScreen& view = MakeScreen<SettingScreen>(e, "SettingScreen", SortingOrder::kSettings);
    engine::GameObject& root = view.gameObject();
    MakeBackdrop(root);
    engine::GameObject& panel = MakePanel(e, root, {880, 900});
    view._contentPanel = &engine::RectTransform::Ensure(panel);
    MakeLocalizedText(panel, "Title", Centered({0, 330}, {700, 120}), "settings.title", 76, palette::Background);
    view._closeButton = &MakeCloseButton(e, panel, {370, 380});
    // The rows are 150 high and 190 apart (140, -50, -240), which leaves 40 between neighbours.
    view._soundSwitch = &MakeSwitchRow(e, panel, "Sound", 140, "ui/icons/icon_sound_on", "settings.sound");
    view._musicSwitch = &MakeSwitchRow(e, panel, "Music", -50, "ui/icons/icon_music_on", "settings.music");
    view._vibrateSwitch =
        &MakeSwitchRow(e, panel, "Vibration", -240, "ui/icons/icon_vibration_on", "settings.vibration");
    return view;
}

MessageView& BuildMessage(engine::Engine& e) {
    MessageView& view = MakeScreen<MessageView>(e, "MessageView", SortingOrder::kMessage);
    engine::GameObject& root = view.gameObject();
    MakeBackdrop(root);
    engine::GameObject& panel = MakePanel(e, root, {840, 560});
    // The label is plain text, not localised, and starts empty; the view holds the pointer through
    // which it can be filled.
    view._messageTMP = &MakeText(panel, "Message", Centered({0, 90}, {740, 240}), "", 56, palette::Background);
    view._okButton = &MakeButton(panel, "OkButton", Centered({0, -160}, {480, 150}), engine::Color::White(),
                                 "common.ok", SpriteOrNull(e, "ui/button_primary"));
    return view;
}

NoInternetView& BuildNoInternet(engine::Engine& e) {
    NoInternetView& view = MakeScreen<NoInternetView>(e, "NoInternetView", SortingOrder::kNoInternet);
    engine::GameObject& root = view.gameObject();
    // An opaque picture rather than the dimming backdrop hides the screen beneath completely.
    // There is no panel, so everything below is placed from the screen's centre.
    MakeImage(root, "Backdrop", Stretch(), engine::Color::White(), SpriteOrNull(e, "ui/background"));
    MakeImage(root, "Icon", Centered({0, 360}, {300, 300}), palette::Accent, SpriteOrNull(e, "ui/icons/icon_no_wifi"));
    MakeLocalizedText(root, "Title", Centered({0, 120}, {960, 130}), "nointernet.title", 72);
    MakeLocalizedText(root, "Message", Centered({0, -20}, {900, 150}), "nointernet.message", 46, palette::Muted);
    view._okButton = &MakeButton(root, "OkButton", Centered({0, -260}, {620, 160}), engine::Color::White(),
                                 "nointernet.button", SpriteOrNull(e, "ui/button_orange"));
    return view;
}

// The refuel button is the one control this pop-up has; no close button is built.
RefuelScreen& BuildRefuel(engine::Engine& e) {
    RefuelScreen& view = MakeScreen<RefuelScreen>(e, "RefuelScreen", SortingOrder::kRefuel);
    engine::GameObject& root = view.gameObject();
    MakeBackdrop(root);
    engine::GameObject& panel = MakePanel(e, root, {860, 820});
    MakeImage(panel, "FuelIcon", Centered({0, 230}, {200, 200}), palette::Accent, SpriteOrNull(e, "ui/icons/icon_fuel"));
    MakeLocalizedText(panel, "Title", Centered({0, 60}, {780, 110}), "refuel.title", 72, palette::Background);
    MakeLocalizedText(panel, "Message", Centered({0, -50}, {760, 110}), "refuel.message", 44, palette::Panel);
    view._refuelButton = &MakeButton(panel, "RefuelButton", Centered({0, -260}, {600, 160}), engine::Color::White(),
                                     "refuel.button", SpriteOrNull(e, "ui/button_orange"));
    return view;
}

RateUsScreen& BuildRateUs(engine::Engine& e) {
    RateUsScreen& view = MakeScreen<RateUsScreen>(e, "RateUsScreen", SortingOrder::kRateUs);
    engine::GameObject& root = view.gameObject();
    // A tap beside the panel brings the close button back, so a player can leave unrated.
    engine::Image& backdrop = MakeBackdrop(root);
    auto* backdropButton = backdrop.gameObject().AddComponent<engine::Button>();
    // The button covers the whole screen, so a press must not tint or swap the backdrop.
    backdropButton->SetTransition(engine::Button::Transition::None);
    backdropButton->onClick.AddPersistentListener(&view, &RateUsScreen::OnOtherTouch);
    // The panel is a sibling of the backdrop and lies over it, so a tap on the panel itself does
    // not count as a tap beside it.
    engine::GameObject& panel = MakePanel(e, root, {900, 760});
    MakeLocalizedText(panel, "Title", Centered({0, 230}, {820, 110}), "rateus.title", 68, palette::Background);
    MakeLocalizedText(panel, "Message", Centered({0, 120}, {800, 90}), "rateus.message", 44, palette::Panel);
    engine::Button& close = MakeCloseButton(e, panel, {380, 310});
    // Closing is wired here, straight to the view's Hide; the pointer stored next lets the view
    // reach the button as well.
    close.onClick.AddPersistentListener(&view, &RateUsScreen::Hide);
    view.btnClose = &close;

    // Both sprites are set before the loop, which gives every star the silver one to start with.
    view.goldStar = SpriteOrNull(e, "ui/star_gold");
    view.silverStar = SpriteOrNull(e, "ui/star_silver");
    engine::GameObject& stars = MakeObject(panel, "Stars", Centered({0, -110}, {820, 160}));
    // Star centres run from -320 (i = 0) through 0 (i = 2) to 320 (i = 4). At 140 wide they stand
    // 20 apart and span -390 to 390, inside the 820 wide holder.
    for (int i = 0; i < 5; ++i) {
        engine::Button& star = MakeButton(stars, "Star" + std::to_string(i),
                                          Centered({-320.f + 160.f * static_cast<float>(i), 0}, {140, 140}),
                                          engine::Color::White(), {}, view.silverStar);
        // The two arrays run in parallel: the same index must give a star's button and that
        // button's own background image, so add to both together.
        view.btnArray.emplace_back(&star);
        view.imgArray.emplace_back(star.image());
    }
    view.reviewClient = MakeObject(root, "ReviewClient", Stretch()).AddComponent<ReviewClient>();
    return view;
}

}  // namespace

// The views are appended, which keeps the screens that earlier builders put in the list.
void BuildGameplayOverlays(engine::Engine& e, ScreenList& screens) {
    SettingScreen& settings = BuildSettings(e);
    MessageView& message = BuildMessage(e);
    RefuelScreen& refuel = BuildRefuel(e);
    RateUsScreen& rateUs = BuildRateUs(e);
    NoInternetView& noInternet = BuildNoInternet(e);
    screens.views.insert(screens.views.end(), {&settings, &message, &refuel, &rateUs, &noInternet});
}

}  // namespace GameScenes
