/*
 * Fills the list with the sounds of one category and leads on to the player page or back to the
 * categories. Init prepares rows and ad items; Show with a category sets the title, fills the rows
 * and adds the listeners, and Hide takes them off again. The pool owns the handling of rows and
 * ads, while _currentMode carries the category over to the player page.
 */
#include "0_Game/Scripts/Views/PlaySound/PlaySoundBikeSelectView.h"

#include "0_Game/Scripts/Configs/PlaySoundConfigCollection.h"
#include "0_Game/Scripts/Views/PlaySound/PlaySoundGameplayView/PlaySoundGameplayView.h"
#include "0_Game/Scripts/Views/PlaySound/PlaySoundModeSelect/PlaySoundCategorySelectScreen.h"
#include "0_Game/Scripts/Views/PlaySound/PlaySoundTitles.h"
#include "2_Toolkit/Audio/Sounds.h"
#include "2_Toolkit/Database/ConfigManager.h"
#include "2_Toolkit/UI/ScreenActions.h"
#include "2_Toolkit/UI/UIManager.h"
#include "2_Toolkit/VibrateManager/VibrationManager.h"
#include "engine/platform/log.h"

namespace {
// The settings overlay, opened over this page.
constexpr std::string_view kSettingsKey = "SettingScreen";
constexpr std::string_view kCaller = "PlaySoundBikeSelectView";
}  // namespace

void PlaySoundBikeSelectView::Init() {
    GameScreen::Init();
    const engine::Vector3 scale = engine::Vector3::One() * kInitialRowScale;
    for (int i = 0; i < _initItemSpawnCount; ++i) {
        PlaySoundItem* item = _pool.SpawnRow(_itemScrollRect.Get(), _itemPrefab);
        // A failed spawn ends the loop; the rows made so far stay in use.
        if (!item) break;
        item->transform().SetLocalScale(scale);
        // An ad is spawned after the rows with index 3, 6, 9 and so on: 8 rows give two ads, at i
        // = 3 and i = 6. Index 0 is ruled out by itself because 0 % 3 is 0 as well.
        if (i == 0 || i % 3 != 0) continue;
        if (engine::GameObject* ad = _pool.SpawnNative(_itemScrollRect.Get(), _nativePrefab, listNativeAdItems))
            ad->transform().SetLocalScale(scale);
    }
}

void PlaySoundBikeSelectView::Show(PlaySoundModeType modeType) {
    _currentMode = modeType;
    const auto config = ConfigManager::Instance().GetConfig<PlaySoundConfigCollection>();
    if (!config) engine::Log::Error("The sound board has no sounds to show");
    // Stays null without a configuration or without this category. The rows are then not filled,
    // but the page still opens with its back button wired, so the player can leave it.
    const PlaySoundModeConfig* mode = config ? config->GetModeConfig(modeType) : nullptr;
    if (auto* title = _titleTMP.Get()) title->SetText(PlaySoundTitles::Localized(mode));

    if (mode) _pool.ShowSounds(mode->Configs, _itemScrollRect.Get(), _itemPrefab);
    _pool.PlaceNativeSlots();
    _pool.Listen(this, &PlaySoundBikeSelectView::OnItemClick);
    if (auto* button = _backButton.Get()) button->onClick.AddListener(this, &PlaySoundBikeSelectView::OnBackButtonClick);
    Show();
}

void PlaySoundBikeSelectView::Show() {
    GameScreen::Show();
    ScreenActions::ReloadBanner(kCaller);
}

void PlaySoundBikeSelectView::Hide() {
    _pool.StopListening(this, &PlaySoundBikeSelectView::OnItemClick);
    if (auto* button = _backButton.Get())
        button->onClick.RemoveListener(this, &PlaySoundBikeSelectView::OnBackButtonClick);
    _pool.SwitchOff();
    GameScreen::Hide();
}

void PlaySoundBikeSelectView::OnItemClick(PlaySoundItem* itemSelected) {
    if (!itemSelected || !itemSelected->Config()) return;
    // Copied before Hide switches the pool off, so opening the player page does not depend on the
    // row or its config any more.
    const int id = itemSelected->Config()->Id;
    Hide();
    if (auto* page = UIManager::Instance().GetScreen<PlaySoundGameplayView>()) page->Show(_currentMode, id);
    else engine::Log::Error("No player page to open");
}

void PlaySoundBikeSelectView::OnBackButtonClick() {
    ScreenActions::ButtonFeedback();
    // The gate may run the callback after this method has returned, so it holds a Ref and checks
    // it instead of using a raw pointer.
    engine::Ref<PlaySoundBikeSelectView> self(this);
    ScreenActions::ThroughGate([self] {
        PlaySoundBikeSelectView* list = self.Get();
        if (!list) return;
        list->Hide();
        if (auto* categories = UIManager::Instance().GetScreen<PlaySoundCategorySelectScreen>()) categories->Show();
        else engine::Log::Error("No sound categories to go back to");
    }, "back_see_more", kCaller);
}

void PlaySoundBikeSelectView::OnSettingsButtonClick() {
    ScreenActions::ButtonFeedback();
    if (GameScreen* settings = ScreenActions::FindScreen(kSettingsKey, kCaller)) settings->Show();
}
