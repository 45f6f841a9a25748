/*
 * Fills the shop's scroll list and handles its settings and back buttons. Init builds the rows
 * once, bikes first and ads between them afterwards. Show then scrolls to the top and has each
 * bike row refresh itself from saved data, while FixedUpdate keeps the money label current.
 * Purchases happen inside the rows, and this screen learns of them only through the balance it
 * reads from DataManager.
 */
#include "0_Game/Scripts/Views/BikeSelection/BikeSelectScreen.h"

#include <string>

#include "0_Game/Scripts/Configs/BikeConfigCollection.h"
#include "0_Game/Scripts/Views/HomeScreen.h"
#include "0_Game/Scripts/Views/SettingsView/SettingScreen.h"
#include "2_Toolkit/Database/ConfigManager.h"
#include "2_Toolkit/Database/DataManager.h"
#include "2_Toolkit/UI/ScreenActions.h"
#include "2_Toolkit/UI/UIManager.h"
#include "2_Toolkit/Utilities/WholeNumber.h"
#include "engine/platform/log.h"

namespace {

constexpr std::string_view kCaller = "BikeSelectScreen";

}  // namespace

void BikeSelectScreen::Init() {
    GameScreen::Init();
    if (_built) return;
    // Set before the checks below, so a build that fails for want of content or a template is not
    // tried again by a later Init.
    _built = true;
    engine::ScrollRect* scroll = _bikesScrollRect.Get();
    engine::RectTransform* content = scroll ? scroll->content() : nullptr;
    if (!content) {
        engine::Log::Error("BikeSelectScreen: no list content is set; the shop stays empty");
        return;
    }
    // Bike rows must come first: their ids serve as sibling positions, which ad rows already in
    // the list would shift, and the ad step counts the children it finds.
    BuildBikeRows(content->gameObject());
    BuildAdRows(content->gameObject());
}

// Creates one row per catalogue entry, then places the rows by id. When the catalogue or template
// is missing it adds nothing, and the ad step that follows finds no bikes to sit between.
void BikeSelectScreen::BuildBikeRows(engine::GameObject& content) {
    const auto bikes = ConfigManager::Instance().GetConfig<BikeConfigCollection>();
    if (!bikes) {
        engine::Log::Error("BikeSelectScreen: no bike catalogue is registered; the shop stays empty");
        return;
    }
    if (!_bikeUIItemPrefab) {
        engine::Log::Error("BikeSelectScreen: no row template is set; the shop stays empty");
        return;
    }
    engine::Engine& e = gameObject().engine();
    for (const BikeConfig& bike : bikes->Configs) {
        engine::GameObject* row = e.Instantiate(*_bikeUIItemPrefab, &content);
        BikeUIItem* item = row ? row->GetComponent<BikeUIItem>() : nullptr;
        if (!item) {
            engine::Log::Error("BikeSelectScreen: the row template holds no BikeUIItem");
            if (row) e.Destroy(row);
            // The same template serves each bike, so one row without the component ends the build
            // instead of logging the same error for the whole catalogue.
            return;
        }
        row->SetName("Bike" + std::to_string(bike.Id));
        item->Init(bike.Id, bike.Sprite, bike.CylinderCapacity, bike.Price, bike.BikeName);
        _itemList.emplace_back(item);
    }
    // A row's place is its id (the catalogue holds the ids 0 to n - 1).
    for (const auto& ref : _itemList)
        if (BikeUIItem* item = ref.Get()) item->gameObject().SetSiblingIndex(item->Id());
}

// Walks the list by position, four at a time: three bikes plus the ad just inserted. With six
// bikes, k = 2 puts an ad at index 3 and the list grows to seven; k = 6 is now the sixth bike, so
// an ad goes to index 7; k = 10 is past the eight children and the loop ends. The child count has
// to be read again on each pass for this to work. With fewer than three children no ad is added.
void BikeSelectScreen::BuildAdRows(engine::GameObject& content) {
    if (!_nativeItemPrefab) return;
    engine::Engine& e = gameObject().engine();
    // One ad row after every third bike, the last bike included.
    for (int k = 2; k < content.ChildCount(); k += 4) {
        engine::GameObject* row = e.Instantiate(*_nativeItemPrefab, &content);
        if (!row) return;
        row->SetName("NativeAd" + std::to_string(listNativeAdItems.size()));
        if (NativeAdItem* ad = row->GetComponent<NativeAdItem>())
            listNativeAdItems.emplace_back(ad);
        else
            engine::Log::Error("BikeSelectScreen: the ad-row template holds no NativeAdItem");
        row->SetActive(_isShowing);  // ad rows are switched with the screen
        // Moves the new row to directly behind the third bike of its group, pushing later bikes
        // down by one.
        row->SetSiblingIndex(k + 1);
    }
}

void BikeSelectScreen::Show() {
    GameScreen::Show();
    ScreenActions::ReloadBanner(kCaller);
    // A normalized position of 1 is the top of the list and 0 the bottom.
    if (engine::ScrollRect* scroll = _bikesScrollRect.Get()) scroll->SetVerticalNormalizedPosition(1.f);
    for (const auto& ref : _itemList)
        if (BikeUIItem* item = ref.Get()) item->UpdateData();
}

// Polls the balance while the screen shows, so money spent in a row appears at the next fixed step
// without the row having to notify the screen.
void BikeSelectScreen::FixedUpdate() {
    if (!_isShowing) return;
    if (engine::Text* money = _currentPlayerMoney.Get())
        money->SetText(WholeNumberText(DataManager::Instance().GetCurrentMoney()));
}

void BikeSelectScreen::OnEnable() {
    if (engine::Button* b = _settingsButton.Get()) b->onClick.AddListener(this, &BikeSelectScreen::OnSettingsButtonClick);
    if (engine::Button* b = _backButton.Get()) b->onClick.AddListener(this, &BikeSelectScreen::OnBackButtonClick);
}

// Mirrors OnEnable; a listener added there and not removed here would outlast the enabled period.
void BikeSelectScreen::OnDisable() {
    if (engine::Button* b = _settingsButton.Get()) b->onClick.RemoveListener(this, &BikeSelectScreen::OnSettingsButtonClick);
    if (engine::Button* b = _backButton.Get()) b->onClick.RemoveListener(this, &BikeSelectScreen::OnBackButtonClick);
}

// Opens settings without hiding the shop and without going through the gate, unlike the back
// button.
void BikeSelectScreen::OnSettingsButtonClick() {
    ScreenActions::ButtonFeedback();
    if (SettingScreen* settings = UIManager::Instance().GetScreen<SettingScreen>())
        settings->Show();
    else
        engine::Log::Error("BikeSelectScreen: no settings overlay in this scene");
}

void BikeSelectScreen::OnBackButtonClick() {
    ScreenActions::ButtonFeedback();
    // Hiding the shop and showing the home menu are handed over as one action, so the shop stays
    // up until the gate runs it.
    ScreenActions::ThroughGate(
        *this,
        [](BikeSelectScreen& shop) {
            shop.Hide();
            if (HomeScreen* home = UIManager::Instance().GetScreen<HomeScreen>())
                home->Show();
            else
                engine::Log::Error("BikeSelectScreen: no home menu in this scene");
        },
        kBackPlacement, kCaller);
}
