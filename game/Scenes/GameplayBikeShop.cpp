/*
 * Builds the bike shop screen: a header with the wallet, a scrolling list, and the templates for
 * the list's two kinds of row. No row is created here; the templates are stored on the view, which
 * also receives pointers to the widgets it works with. Each template fetches its sprites once and
 * wires the parts of a new row into that row's item component.
 */
#include <memory>

#include "0_Game/Scripts/Views/BikeSelection/BikeSelectScreen.h"
#include "0_Game/Scripts/Views/BikeSelection/BikeUIItem.h"
#include "Scenes/GameScenes.h"
#include "Scenes/NativeAdKit.h"
#include "Scenes/SceneKit.h"
#include "_FrameWork_Kelvo/3rd/3rd/Ads/MobileAds/NativeAdItem.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/raw_image.h"

namespace GameScenes {

using namespace scenekit;

namespace {

// Child offsets in the row templates are placed by hand against these heights, measured from the
// row's vertical middle. The 250-high bike picture leaves 25 above and below in a 300 row, so
// changing a height means checking the offsets too.
constexpr float kRowHeight = 300.f;
constexpr float kAdRowHeight = 240.f;

// A box pinned to the parent's left edge, `x` in from it.
Layout Left(float x, float y, engine::Vector2 size) {
    // The pivot sits on the box's own left edge, so `x` is the gap to that edge whatever the
    // width. Left(430, 80, {500, 80}) in a 960-wide row spans 430 to 930.
    return {{0.f, 0.5f}, {0.f, 0.5f}, {x, y}, size, {0.f, 0.5f}};
}
// The mirror of Left: `x` is passed as a positive inset and negated here. Right(24, -80, {230,
// 110}) in a 960-wide row spans 706 to 936.
Layout Right(float x, float y, engine::Vector2 size) {
    return {{1.f, 0.5f}, {1.f, 0.5f}, {-x, y}, size, {1.f, 0.5f}};
}

// One bike's row: picture on the left; name, engine size and price beside it; buy or play.
engine::Template BikeRowTemplate(engine::Engine& e) {
    // Sprites are looked up once, when the template is made, and captured by value, so building a
    // row does no lookup and does not touch `e`.
    const engine::SpritePtr panel = SpriteOrNull(e, "ui/panel");
    const engine::SpritePtr coin = SpriteOrNull(e, "ui/icons/icon_coin");
    const engine::SpritePtr buy = SpriteOrNull(e, "ui/button_orange");
    const engine::SpritePtr play = SpriteOrNull(e, "ui/button_green");
    return {"BikeRow", [=](engine::GameObject& root) {
                Place(root, Centered({}, {960.f, kRowHeight}));
                auto* background = root.AddComponent<engine::Image>();
                background->SetSprite(panel);
                auto* self = root.AddComponent<engine::Button>();  // the whole row
                // The background doubles as the row button's image, which makes the whole row
                // pressable.
                self->SetImage(background);
                auto* item = root.AddComponent<BikeUIItem>();
                item->_selfButton = self;
                engine::GameObject& frame = MakeObject(root, "ImageContainer", Left(24.f, 0.f, {380.f, 250.f}));
                item->_bikeImageContainer = frame.GetComponent<engine::RectTransform>();
                item->_bikeImage = &MakeImage(frame, "BikeImage", Centered({}, {380.f, 250.f}), engine::Color::White());
                // Not a raycast target, so a press on the picture reaches the row's button behind
                // it.
                item->_bikeImage->SetRaycastTarget(false);
                // The texts start empty; the item keeps pointers to them so they can be filled for
                // a particular bike.
                item->_bikeNameTMP = &MakeText(root, "Name", Left(430.f, 80.f, {500.f, 80.f}), "", 50,
                                               palette::Background, engine::TextAnchor::MiddleLeft);
                item->_ccTMP = &MakeText(root, "Cc", Left(430.f, 10.f, {240.f, 60.f}), "", 40, palette::Panel,
                                         engine::TextAnchor::MiddleLeft);
                MakeImage(root, "Coin", Left(430.f, -80.f, {60.f, 60.f}), engine::Color::White(), coin)
                    .SetRaycastTarget(false);
                // Fits between its neighbours: the coin spans 430 to 490, this box 500 to 700, and
                // the buttons start at 706.
                item->_bikePriceTMP = &MakeText(root, "Price", Left(500.f, -80.f, {200.f, 70.f}), "", 46,
                                                palette::AccentDark, engine::TextAnchor::MiddleLeft);
                item->_buyButton = &MakeButton(root, "BuyButton", Right(24.f, -80.f, {230.f, 110.f}),
                                               engine::Color::White(), "shop.buy", buy);
                // Occupies the same rectangle as the buy button, so only one of the two can
                // usefully show. Neither is hidden here; that choice is left to the code using the
                // item.
                item->_playButton = &MakeButton(root, "PlayButton", Right(24.f, -80.f, {230.f, 110.f}),
                                                engine::Color::White(), "shop.play", play);
            }};
}

// A native ad's row: icon, headline, advertiser and call to action, under a placeholder
// that stays until an ad is bound.
engine::Template AdRowTemplate(engine::Engine& e) {
    const engine::SpritePtr panel = SpriteOrNull(e, "ui/panel_dark");
    return {"NativeAdRow", [=](engine::GameObject& root) {
                Place(root, Centered({}, {960.f, kAdRowHeight}));
                root.AddComponent<engine::Image>()->SetSprite(panel);
                auto* item = root.AddComponent<NativeAdItem>();
                engine::GameObject& icon = MakeObject(root, "Icon", Left(24.f, 0.f, {190.f, 190.f}));
                item->bigIcon = icon.AddComponent<engine::RawImage>();
                // Tucked into the top right corner: centred 90 above the middle and 44 high, it
                // reaches 112, just inside the row's upper edge at 120.
                engine::GameObject& choice = MakeObject(root, "AdChoices", Right(12.f, 90.f, {44.f, 44.f}));
                item->smallIconChoice = choice.AddComponent<engine::RawImage>();
                // Starts at 240, clear of the icon that ends at 214, and ends at 690, before the
                // call to action's left edge at 716.
                item->headline = &MakeText(root, "Headline", Left(240.f, 50.f, {450.f, 70.f}), "", 44, palette::Light,
                                           engine::TextAnchor::MiddleLeft);
                item->advertiser = &MakeText(root, "Advertiser", Left(240.f, -30.f, {450.f, 60.f}), "", 36,
                                             palette::Muted, engine::TextAnchor::MiddleLeft);
                engine::Image& cta = MakeImage(root, "CallToAction", Right(24.f, -40.f, {220.f, 100.f}), palette::Teal);
                // The item holds the label's text, not the coloured box around it.
                item->cta = &MakeText(cta.gameObject(), "Label", Stretch(8.f), "", 40, palette::Light);
                // Created last and stretched over the row so that it covers the ad's widgets;
                // anything added after it would show on top. The item keeps the object so the
                // placeholder can be switched off.
                engine::Image& load = MakeImage(root, "Loading", Stretch(), palette::Panel);
                MakeLocalizedText(load.gameObject(), "Label", Stretch(20.f), "shop.ad_loading", 44, palette::Muted);
                item->load = &load.gameObject();
            }};
}

}  // namespace

void BuildGameplayBikeShop(engine::Engine& e, ScreenList& screens) {
    BikeSelectScreen& view = MakeScreen<BikeSelectScreen>(e, "BikeSelectScreen", SortingOrder::kModeScreen);
    engine::GameObject& root = view.gameObject();
    // Made first so that the rest of the screen draws over it.
    MakeImage(root, "Background", Stretch(), engine::Color::White(), SpriteOrNull(e, "ui/background"));
    MakeLocalizedText(root, "Title", Centered({0, 840}, {600, 120}), "shop.title", 72);
    view._backButton = &MakeButton(root, "BackButton", Centered({-440, 840}, {130, 130}), engine::Color::White(), {},
                                   SpriteOrNull(e, "ui/icons/icon_back"));
    view._settingsButton = &MakeButton(root, "SettingsButton", Centered({440, 840}, {130, 130}),
                                       engine::Color::White(), {}, SpriteOrNull(e, "ui/icons/icon_settings"));
    // Spans 635 to 745 vertically, between the title's lower edge at 780 and the list's top at
    // 620.
    engine::Image& wallet = MakeImage(root, "Wallet", Centered({0, 690}, {460, 110}), palette::Panel,
                                      SpriteOrNull(e, "ui/panel_dark"));
    wallet.SetRaycastTarget(false);
    MakeImage(wallet.gameObject(), "Coin", Left(24.f, 0.f, {70.f, 70.f}), engine::Color::White(),
              SpriteOrNull(e, "ui/icons/icon_coin"))
        .SetRaycastTarget(false);
    view._currentPlayerMoney = &MakeText(wallet.gameObject(), "Money", Left(110.f, 0.f, {330.f, 90.f}), "", 56,
                                         palette::Light, engine::TextAnchor::MiddleLeft);

    // The list: a masked viewport whose content lays its rows out by sibling order.
    engine::ScrollRect& scroll = MakeVerticalList(root, "List", Centered({0, -50}, {1000, 1340}));
    // The layout group goes on the scroll content, since that is the object that holds the rows
    // and moves.
    auto* layout = scroll.content()->gameObject().AddComponent<engine::VerticalLayoutGroup>();
    // The side padding takes 40 off the 1000-wide list, leaving the 960 that both row templates
    // are laid out for.
    layout->SetPadding({20.f, 20.f, 20.f, 20.f});
    layout->SetSpacing(24.f);
    layout->SetChildControlWidth(true);
    view._bikesScrollRect = &scroll;
    // Held as shared, read-only templates, so the view can build rows from them after this
    // function has returned.
    view._bikeUIItemPrefab = std::make_shared<const engine::Template>(BikeRowTemplate(e));
    view._nativeItemPrefab = std::make_shared<const engine::Template>(AdRowTemplate(e));
    nativeadkit::AddLoader(view);
    // Added to `views` but not to `showOnStart`, so the shop is not listed as a start screen.
    screens.views.push_back(&view);
}

}  // namespace GameScenes
