/*
 * Builds the sound board's category list, sound list and player page as UI trees in code.
 * BuildSoundBoard calls one builder per page; each makes a screen, adds its widgets and stores
 * pointers to them in the page script's fields, so a field and the widget behind it must be
 * changed together. The scroll lists are left empty here: a page gets a row or card template and a
 * matching ad template instead. The templates only hold build functions and are shared through
 * SoundBoardTemplates. Those functions look up the current engine themselves, so the engine passed
 * in should be the current one.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "0_Game/Scripts/Views/PlaySound/PlaySoundBikeSelectView.h"
#include "0_Game/Scripts/Views/PlaySound/PlaySoundGameplayView/PlaySoundGameplayView.h"
#include "0_Game/Scripts/Views/PlaySound/PlaySoundItem.h"
#include "0_Game/Scripts/Views/PlaySound/PlaySoundModeSelect/PlaySoundCategorySelectScreen.h"
#include "0_Game/Scripts/Views/PlaySound/PlaySoundModeSelect/PlaySoundModeSelectItem.h"
#include "0_Game/Scripts/Views/SettingsView/SwitchButton.h"
#include "Scenes/GameScenes.h"
#include "Scenes/NativeAdKit.h"
#include "Scenes/SceneKit.h"
#include "engine/localization/localization.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"

namespace GameScenes {

using namespace scenekit;

namespace {

// Size of a sound row and also of the grid cell and the row-sized ad, so an ad takes the place of
// exactly one row.
constexpr engine::Vector2 kRowSize{300.f, 290.f};
// Shared by the category card and its ad. The offsets inside the card are worked out for 960 by
// 320 and don't follow a change here.
constexpr engine::Vector2 kCardSize{960.f, 320.f};

// Cards is one vertical column, RowGrid a vertical grid of two columns, and RowStrip a single line
// that scrolls sideways.
enum class ListShape { Cards, RowGrid, RowStrip };

// A clipped scroll view filling `layout`; its content grows with what the page puts in it.
engine::ScrollRect& MakeScrollList(engine::GameObject& parent, std::string name, const Layout& layout, ListShape shape) {
    // Fully transparent: the image is there to carry the mask and the scroll component, not to be
    // seen.
    engine::Image& view = MakeImage(parent, std::move(name), layout, engine::Color{0.f, 0.f, 0.f, 0.f});
    view.gameObject().AddComponent<engine::RectMask>();
    auto* scroll = view.gameObject().AddComponent<engine::ScrollRect>();
    // This one flag picks the content's anchors, the fitted axis and the scroll axis, which have
    // to agree for the list to scroll.
    const bool horizontal = shape == ListShape::RowStrip;
    // Pinned to the view's top-left corner; a vertical list spans the view's width.
    engine::GameObject& content =
        MakeObject(view.gameObject(), "Content",
                   horizontal ? Layout{{0.f, 0.f}, {0.f, 1.f}, {0.f, 0.f}, {0.f, 0.f}, {0.f, 1.f}}
                              : Layout{{0.f, 1.f}, {1.f, 1.f}, {0.f, 0.f}, {0.f, 0.f}, {0.5f, 1.f}});
    auto* fitter = content.AddComponent<engine::ContentSizeFitter>();
    switch (shape) {
        case ListShape::Cards: {
            auto* group = content.AddComponent<engine::VerticalLayoutGroup>();
            group->SetSpacing(30.f);
            group->SetPadding({0.f, 0.f, 20.f, 20.f});
            group->SetChildAlignment(engine::TextAnchor::UpperCenter);
            break;
        }
        case ListShape::RowGrid:
        case ListShape::RowStrip: {
            // The sound list's rows are drawn at 1.3 times their cell: the spacing leaves room.
            auto* group = content.AddComponent<engine::GridLayoutGroup>();
            // The cell has the size the row template gives its root, so the grid and the template
            // agree on a row's dimensions.
            group->SetCellSize(kRowSize);
            if (horizontal) {
                // The strip's gap has no allowance for enlarged rows. Its 290 high cells leave 90
                // spare in the player page's 380 high view.
                group->SetSpacing({24.f, 0.f});
                group->SetPadding({20.f, 20.f, 25.f, 25.f});
                // With the row count held at one, further items extend the content to the right
                // instead of wrapping onto a second line.
                group->SetConstraint(engine::GridLayoutGroup::Constraint::FixedRowCount, 1);
            } else {
                // Gives gaps of 300 * 0.3 + 40 = 130 across and 290 * 0.3 + 40 = 127 down. A row
                // drawn at 1.3 times is 90 wider and 87 taller than its cell, so two enlarged
                // neighbours still stand 40 apart.
                group->SetSpacing({kRowSize.x * 0.3f + 40.f, kRowSize.y * 0.3f + 40.f});
                group->SetPadding({0.f, 0.f, 70.f, 70.f});
                group->SetChildAlignment(engine::TextAnchor::UpperCenter);
                // Two cells and the gap take 2 * 300 + 130 = 730 across; a third column would need
                // 1160.
                group->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount, 2);
            }
            break;
        }
    }
    // Only the scroll axis is fitted. The content's anchors give it no length of its own there, so
    // without the fitter it would stay at zero size; the other axis follows the view through the
    // anchors.
    if (horizontal) fitter->SetHorizontalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    else fitter->SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    scroll->SetContent(content.GetComponent<engine::RectTransform>());
    scroll->SetHorizontal(horizontal);
    scroll->SetVertical(!horizontal);
    // Clamped stops the content at its ends, with no elastic overshoot.
    scroll->SetMovementType(engine::ScrollRect::MovementType::Clamped);
    return *scroll;
}

// A sound's row: its picture in a frame, a selection marker and its name.
void BuildSoundRow(engine::GameObject& root) {
    // A template's build function receives only the root object, so the engine is looked up when
    // the function runs.
    engine::Engine& e = engine::Engine::Current();
    Place(root, Centered({}, kRowSize));
    auto* row = root.AddComponent<PlaySoundItem>();
    // The button covers the whole row, so a tap anywhere on it counts. The pictures and the text
    // laid over it have raycasts turned off, otherwise they would take the tap first.
    engine::Button& button = MakeButton(root, "PlayButton", Stretch(), engine::Color::White(), {},
                                        SpriteOrNull(e, "ui/panel"));
    row->_playButton = &button;
    engine::Image& marker = MakeImage(root, "Selected", Stretch(-6.f), palette::Accent, SpriteOrNull(e, "ui/panel_outline"));
    marker.SetRaycastTarget(false);
    // A new row starts unselected; the item script holds the marker through _selectedImage.
    marker.gameObject().SetActive(false);
    row->_selectedImage = &marker;
    // Raised 30 above the row's centre to leave room for the name: the frame ends 65 below the
    // centre, and the name's box runs from 75 to 135 below it.
    engine::GameObject& frame = MakeObject(root, "ImageContainer", Centered({0.f, 30.f}, {260.f, 190.f}));
    row->_imageContainer = frame.GetComponent<engine::RectTransform>();
    engine::Image& picture = MakeImage(frame, "Image", Centered({}, {260.f, 190.f}), engine::Color::White());
    picture.SetRaycastTarget(false);
    row->_itemImage = &picture;
    // Stretched across the row's width less 20, so 280 wide in a 300 wide row. The text stays
    // empty until a sound is assigned.
    engine::Text& name = MakeText(root, "Name", {{0.f, 0.f}, {1.f, 0.f}, {0.f, 40.f}, {-20.f, 60.f}, {0.5f, 0.5f}}, "",
                                  34, palette::Background);
    name.SetRaycastTarget(false);
    row->_bikeNameTMP = &name;
}

// A category's card: title, picture and more button.
void BuildCategoryCard(engine::GameObject& root) {
    engine::Engine& e = engine::Engine::Current();
    Place(root, Centered({}, kCardSize));
    auto* card = root.AddComponent<PlaySoundModeSelectItem>();
    // Unlike a sound row, the card's panel is not a button: within the card only the more button
    // takes taps.
    MakeImage(root, "Panel", Stretch(), engine::Color::White(), SpriteOrNull(e, "ui/panel")).SetRaycastTarget(false);
    // Anchored to the card's left edge: centred at 210 and 360 wide, the picture spans 30 to 390.
    // The title starts at 430, so the two stay 40 apart.
    engine::GameObject& frame =
        MakeObject(root, "ImageContainer", {{0.f, 0.5f}, {0.f, 0.5f}, {210.f, 0.f}, {360.f, 260.f}, {0.5f, 0.5f}});
    card->_bikeContainer = frame.GetComponent<engine::RectTransform>();
    engine::Image& picture = MakeImage(frame, "Image", Centered({}, {360.f, 260.f}), engine::Color::White());
    picture.SetRaycastTarget(false);
    card->_bikeImage = &picture;
    engine::Text& title = MakeText(root, "Title", {{0.5f, 0.5f}, {0.5f, 0.5f}, {200.f, 70.f}, {500.f, 90.f}, {0.5f, 0.5f}},
                                   "", 56, palette::Background);
    title.SetRaycastTarget(false);
    card->_titleTMP = &title;
    // Shares the title's centre line, 200 right of the middle. Its top is 5 below the card's
    // centre and the title's bottom 25 above it, which leaves a gap of 30.
    card->_moreButton = &MakeButton(root, "MoreButton",
                                    {{0.5f, 0.5f}, {0.5f, 0.5f}, {200.f, -60.f}, {360.f, 110.f}, {0.5f, 0.5f}},
                                    engine::Color::White(), "soundboard.more", SpriteOrNull(e, "ui/button_orange"));
}

// A box of `size` whose `corner` (a parent fraction, also its pivot) sits `offset` from that corner.
Layout AtCorner(engine::Vector2 corner, engine::Vector2 offset, engine::Vector2 size) {
    // For example, corner {1, 1} with offset {-12, -12} puts the box's top right corner 12 left of
    // and 12 below the parent's. Offsets therefore have to point inwards, with their sign
    // depending on the corner.
    return {corner, corner, offset, size, corner};
}

// The native-ad item between rows and cards: the ad's icon, ad-choices logo, headline,
// advertiser and call to action, covered by the placeholder until an ad is bound. A wide
// item (between cards) sets its icon beside the texts, a row-sized one above them.
void BuildNativeSlot(engine::GameObject& root, engine::Vector2 size) {
    engine::Engine& e = engine::Engine::Current();
    Place(root, Centered({}, size));
    auto* ad = root.AddComponent<NativeAdItem>();
    MakeImage(root, "Panel", Stretch(), palette::Panel, SpriteOrNull(e, "ui/panel_dark")).SetRaycastTarget(false);
    // The card size counts as wide, since 960 is more than 2 * 320; the row size does not, since
    // 300 is less than 2 * 290.
    const bool wide = size.x > 2.f * size.y;
    // The wide icon is a square with 30 free above and below it, 260 for a 320 high card. The
    // row-sized one is fixed at 100.
    const engine::Vector2 iconSize = wide ? engine::Vector2{size.y - 60.f, size.y - 60.f} : engine::Vector2{100.f, 100.f};
    ad->bigIcon = MakeObject(root, "Icon", wide ? AtCorner({0.f, 0.5f}, {30.f, 0.f}, iconSize) : Centered({0.f, 10.f}, iconSize))
                      .AddComponent<engine::RawImage>();
    ad->smallIconChoice = MakeObject(root, "AdChoices", AtCorner({1.f, 1.f}, {-12.f, -12.f}, {36.f, 36.f}))
                              .AddComponent<engine::RawImage>();
    // In the wide layout the texts start after a 30 margin, the icon and another 30: 260 + 60 =
    // 320.
    const float textLeft = wide ? iconSize.x + 60.f : 20.f;
    // The 320 taken off on the right is the call to action's 260 plus 30 on each side. For a card
    // this leaves 960 - 320 - 320 = 320 for the advertiser.
    const float textWidth = wide ? size.x - textLeft - 320.f : size.x - 40.f;
    // The wide headline lies above the button, not beside it, so it may run on to 70 short of the
    // right edge. That keeps it clear of the ad-choices logo, which reaches 48 in from that edge.
    ad->headline = &MakeText(root, "Headline",
                             wide ? AtCorner({0.f, 0.5f}, {textLeft, 55.f}, {size.x - textLeft - 70.f, 90.f})
                                  : AtCorner({0.5f, 1.f}, {0.f, -12.f}, {textWidth - 30.f, 70.f}),
                             "", wide ? 44 : 26, palette::Light,
                             wide ? engine::TextAnchor::MiddleLeft : engine::TextAnchor::MiddleCenter);
    ad->advertiser = &MakeText(root, "Advertiser",
                               wide ? AtCorner({0.f, 0.5f}, {textLeft, -40.f}, {textWidth, 60.f})
                                    : Centered({0.f, -60.f}, {textWidth, 32.f}),
                               "", wide ? 34 : 22, palette::Muted,
                               wide ? engine::TextAnchor::MiddleLeft : engine::TextAnchor::MiddleCenter);
    // Built as an image with a label, not as a Button; the ad item is given only the label. In the
    // wide layout it is centred at the advertiser's height, 40 below the middle.
    engine::Image& button = MakeImage(root, "CallToAction",
                                      wide ? AtCorner({1.f, 0.5f}, {-30.f, -40.f}, {260.f, 100.f})
                                           : AtCorner({0.5f, 0.f}, {0.f, 14.f}, {200.f, 52.f}),
                                      palette::Teal);
    ad->cta = &MakeText(button.gameObject(), "Label", Stretch(6.f), "", wide ? 40 : 26, palette::Light);
    // Added after the ad's other parts so that it lies over them. A part added to the root below
    // this point would show on top of the placeholder.
    engine::Image& load = MakeImage(root, "Load", Stretch(), palette::Panel, SpriteOrNull(e, "ui/panel"));  // opaque
    MakeLocalizedText(load.gameObject(), "Label", Stretch(), "soundboard.ad_loading", 30, palette::Muted);
    ad->load = &load.gameObject();
}

// The pages' templates, made once and shared by every build.
struct Templates {
    std::shared_ptr<const engine::Template> row = Make("SoundRow", BuildSoundRow);
    std::shared_ptr<const engine::Template> card = Make("SoundCategoryCard", BuildCategoryCard);
    // The lambda fixes the size, because a build function takes only the root while
    // BuildNativeSlot serves both sizes.
    std::shared_ptr<const engine::Template> rowAd =
        Make("SoundRowNativeAd", [](engine::GameObject& root) { BuildNativeSlot(root, kRowSize); });
    std::shared_ptr<const engine::Template> cardAd =
        Make("SoundCategoryNativeAd", [](engine::GameObject& root) { BuildNativeSlot(root, kCardSize); });

    // Only stores the name and the build function; nothing is built here. It is static so the
    // member initialisers above can call it before the struct is complete.
    static std::shared_ptr<const engine::Template> Make(std::string name, std::function<void(engine::GameObject&)> build) {
        return std::make_shared<const engine::Template>(engine::Template{std::move(name), std::move(build)});
    }
};

const Templates& SoundBoardTemplates() {
    // Created on the first call and kept until the program exits, so later scene builds get the
    // same template objects.
    static const Templates templates;
    return templates;
}

engine::Button& MakeBackButton(engine::Engine& e, engine::GameObject& root) {
    // Centred 110 below the top edge, level with the page titles. The 140 square spans 40 to 180
    // from the top and 30 to 170 from the left.
    return MakeButton(root, "BackButton", {{0.f, 1.f}, {0.f, 1.f}, {100.f, -110.f}, {140.f, 140.f}, {0.5f, 0.5f}},
                      engine::Color::White(), {}, SpriteOrNull(e, "ui/icons/icon_back"));
}

PlaySoundCategorySelectScreen& BuildCategoryPage(engine::Engine& e) {
    auto& page = MakeScreen<PlaySoundCategorySelectScreen>(e, "PlaySoundCategorySelectScreen", SortingOrder::kModeScreen);
    engine::GameObject& root = page.gameObject();
    // The background is added first so that the widgets added after it lie on top.
    MakeImage(root, "Background", Stretch(), engine::Color::White(), SpriteOrNull(e, "ui/background"));
    MakeLocalizedText(root, "Title", {{0.5f, 1.f}, {0.5f, 1.f}, {0.f, -110.f}, {700.f, 120.f}, {0.5f, 0.5f}},
                      "soundboard.title", 70);
    page._backButton = &MakeBackButton(e, root);
    // Stretched with the parent, less 60 in width and 320 in height, then moved down by 120. That
    // leaves 30 at each side, 280 at the top for the title and back button, and 40 at the bottom.
    page._itemsScrollRect = &MakeScrollList(root, "Categories", {{0.f, 0.f}, {1.f, 1.f}, {0.f, -120.f}, {-60.f, -320.f}, {0.5f, 0.5f}},
                                            ListShape::Cards);
    page._itemPrefab = SoundBoardTemplates().card;
    page._nativePrefab = SoundBoardTemplates().cardAd;
    nativeadkit::AddLoader(page);
    return page;
}

PlaySoundBikeSelectView& BuildSoundList(engine::Engine& e) {
    auto& list = MakeScreen<PlaySoundBikeSelectView>(e, "PlaySoundBikeSelectView", SortingOrder::kModeScreen);
    engine::GameObject& root = list.gameObject();
    MakeImage(root, "Background", Stretch(), engine::Color::White(), SpriteOrNull(e, "ui/background"));
    // Plain text handed to the page, unlike the category page's title, which is bound to a fixed
    // localization key.
    list._titleTMP = &MakeText(root, "Title", {{0.5f, 1.f}, {0.5f, 1.f}, {0.f, -110.f}, {700.f, 120.f}, {0.5f, 0.5f}},
                               "", 70);
    list._backButton = &MakeBackButton(e, root);
    list._itemScrollRect = &MakeScrollList(root, "Sounds", {{0.f, 0.f}, {1.f, 1.f}, {0.f, -120.f}, {-60.f, -320.f}, {0.5f, 0.5f}},
                                           ListShape::RowGrid);
    list._initItemSpawnCount = 12;
    list._itemPrefab = SoundBoardTemplates().row;
    list._nativePrefab = SoundBoardTemplates().rowAd;
    nativeadkit::AddLoader(list);
    return list;
}

PlaySoundGameplayView& BuildPlayerPage(engine::Engine& e) {
    auto& page = MakeScreen<PlaySoundGameplayView>(e, "PlaySoundGameplayView", SortingOrder::kModeScreen);
    engine::GameObject& root = page.gameObject();
    MakeImage(root, "Background", Stretch(), engine::Color::White(), SpriteOrNull(e, "ui/background"));
    page._backButton = &MakeBackButton(e, root);
    // Mirrors the back button at the right edge, with the same size, height and distance from the
    // side.
    page._settingsButton = &MakeButton(root, "SettingsButton",
                                       {{1.f, 1.f}, {1.f, 1.f}, {-100.f, -110.f}, {140.f, 140.f}, {0.5f, 0.5f}},
                                       engine::Color::White(), {}, SpriteOrNull(e, "ui/icons/icon_settings"));
    // The picture's lower edge is at 430 - 320 = 110 and the play button's top at -60 + 130 = 70,
    // so they stay 40 apart.
    engine::GameObject& frame = MakeObject(root, "BigImageContainer", Centered({0.f, 430.f}, {900.f, 640.f}));
    page._bikeImageContainer = frame.GetComponent<engine::RectTransform>();
    engine::Image& picture = MakeImage(frame, "BigImage", Centered({}, {900.f, 640.f}), engine::Color::White());
    picture.SetRaycastTarget(false);
    page._bikeImage = &picture;

    engine::Button& play = MakeButton(root, "PlayButton", Centered({0.f, -60.f}, {260.f, 260.f}), engine::Color::White(),
                                      {}, SpriteOrNull(e, "ui/icons/icon_play"));
    page._playSoundButton = &play;
    engine::Image& hand = MakeImage(root, "TutorialHand", Centered({110.f, -170.f}, {150.f, 150.f}), engine::Color::White(),
                                    SpriteOrNull(e, "ui/soundboard/play_hand"));
    // The hand overlaps the play button's lower right part, so it must let taps through to the
    // button.
    hand.SetRaycastTarget(false);
    page._tutorialHand = &hand.gameObject();

    engine::Button& loop = MakeButton(root, "LoopSwitch", Centered({-260.f, -300.f}, {220.f, 110.f}), engine::Color::White(),
                                      {}, SpriteOrNull(e, "ui/switch_on"));
    auto* loopSwitch = loop.gameObject().AddComponent<SwitchButton>();
    loopSwitch->_onSprite = SpriteOrNull(e, "ui/switch_on");
    loopSwitch->_offSprite = SpriteOrNull(e, "ui/switch_off");
    // Has to match the sprite the button was created with, which is the one for on; otherwise the
    // first picture would contradict the state.
    loopSwitch->_isOn = true;
    page._loopSwitch = loopSwitch;
    MakeLocalizedText(root, "LoopLabel", Centered({-260.f, -390.f}, {300.f, 60.f}), "soundboard.loop", 36);

    engine::Image& dropImage = MakeImage(root, "TimeDropdown", Centered({200.f, -300.f}, {420.f, 110.f}),
                                         engine::Color::White(), SpriteOrNull(e, "ui/button_secondary"));
    auto* dropdown = dropImage.gameObject().AddComponent<engine::Dropdown>();
    engine::Text& caption = MakeText(dropImage.gameObject(), "Label", Stretch(), "", 40, palette::Background);
    // The caption covers the whole dropdown, so it must not take the tap meant for the image
    // beneath.
    caption.SetRaycastTarget(false);
    dropdown->SetCaptionText(&caption);
    dropdown->SetItemHeight(100.f);
    auto& texts = e.Service<engine::Localization>();
    // The order fixes the option indices, with the no-pause entry at 0 and the 60 entry at 4. The
    // strings are looked up once, during the build, while the labels around them are given a key.
    dropdown->AddOptions(std::vector<std::string>{texts.GetString("soundboard.pause_none"), texts.GetString("soundboard.pause_15"),
                                                  texts.GetString("soundboard.pause_30"), texts.GetString("soundboard.pause_45"),
                                                  texts.GetString("soundboard.pause_60")});
    // Comes after the caption and the options are set: it writes the chosen option into the
    // caption, which was created empty.
    dropdown->RefreshShownValue();
    page._timeDropDown = dropdown;
    MakeLocalizedText(root, "PauseLabel", Centered({200.f, -390.f}, {420.f, 60.f}), "soundboard.pause", 36);

    // Anchored to the bottom edge: centred at 330 and 380 high, the strip spans 140 to 520 above
    // it.
    page._itemScrollRect = &MakeScrollList(root, "Sounds", {{0.f, 0.f}, {1.f, 0.f}, {0.f, 330.f}, {-40.f, 380.f}, {0.5f, 0.5f}},
                                           ListShape::RowStrip);
    page._initItemSpawnCount = 12;
    // The same row template as in the sound list, so a change to BuildSoundRow shows on both
    // pages.
    page._itemPrefab = SoundBoardTemplates().row;
    page._nativePrefab = SoundBoardTemplates().rowAd;
    nativeadkit::AddLoader(page);
    return page;
}

}  // namespace

// Builds the pages together and appends them in the order category list, sound list, player.
void BuildSoundBoard(engine::Engine& e, ScreenList& screens) {
    screens.views.emplace_back(&BuildCategoryPage(e));
    screens.views.emplace_back(&BuildSoundList(e));
    screens.views.emplace_back(&BuildPlayerPage(e));
}

}  // namespace GameScenes
