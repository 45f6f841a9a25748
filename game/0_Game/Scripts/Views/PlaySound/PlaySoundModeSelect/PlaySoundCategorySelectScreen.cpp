/*
 * Builds the category cards and ad items under the scroll content in Init, then handles the two
 * ways of leaving the page. A card's Clicked event just hides it, because the card has already
 * opened the next page, while the back button hides it and shows the home menu after the gate.
 * Both listeners are added in OnEnable and removed in OnDisable, and the two lists must stay
 * matched.
 */
#include "0_Game/Scripts/Views/PlaySound/PlaySoundModeSelect/PlaySoundCategorySelectScreen.h"

#include <string>

#include "0_Game/Scripts/Configs/PlaySoundConfigCollection.h"
#include "0_Game/Scripts/Views/HomeScreen.h"
#include "2_Toolkit/Audio/Sounds.h"
#include "2_Toolkit/Database/ConfigManager.h"
#include "2_Toolkit/UI/ScreenActions.h"
#include "2_Toolkit/UI/UIManager.h"
#include "2_Toolkit/VibrateManager/VibrationManager.h"
#include "engine/platform/log.h"

namespace {
constexpr std::string_view kCaller = "PlaySoundCategorySelectScreen";
}  // namespace

void PlaySoundCategorySelectScreen::OnEnable() {
    // Clicked is static, so this one subscription covers every card, including those Init has yet
    // to make.
    PlaySoundModeSelectItem::Clicked.AddListener(this, &PlaySoundCategorySelectScreen::HideOnCardClicked);
    if (auto* button = _backButton.Get())
        button->onClick.AddListener(this, &PlaySoundCategorySelectScreen::OnBackButtonClick);
}

void PlaySoundCategorySelectScreen::OnDisable() {
    PlaySoundModeSelectItem::Clicked.RemoveListener(this, &PlaySoundCategorySelectScreen::HideOnCardClicked);
    if (auto* button = _backButton.Get())
        button->onClick.RemoveListener(this, &PlaySoundCategorySelectScreen::OnBackButtonClick);
}

void PlaySoundCategorySelectScreen::Init() {
    GameScreen::Init();
    engine::ScrollRect* scroll = _itemsScrollRect.Get();
    engine::RectTransform* content = scroll ? scroll->content() : nullptr;
    const auto config = ConfigManager::Instance().GetConfig<PlaySoundConfigCollection>();
    // Checked before the loop so that a missing part leaves the list empty. The ad template is not
    // among them: cards without ads are a valid page.
    if (!config || !content || !_itemPrefab) {
        engine::Log::Error("The sound categories cannot be built: no sounds, card template or list");
        return;
    }
    for (const auto& mode : config->Configs) {
        engine::GameObject* copy = engine::Engine::Current().Instantiate(*_itemPrefab, &content->gameObject());
        auto* card = copy ? copy->GetComponent<PlaySoundModeSelectItem>() : nullptr;
        if (!card) {
            engine::Log::Error("The category card template has no card");
            if (copy) engine::Engine::Current().Destroy(copy);
            // The same template would fail for every further category, so building stops here,
            // before any ads are added.
            return;
        }
        copy->SetName(std::string(ToString(mode.Type)));
        card->Init(mode);
        _items.emplace_back(card);
    }
    if (!_nativePrefab) return;
    const int cards = static_cast<int>(_items.size());
    // Ads go in after the cards, and each insertion pushes the later cards down by one. In a list
    // that held nothing else, 6 cards give k = 1 and 4, so child positions 2 and 5: two cards,
    // Ad0, two cards, Ad1, two cards. A single card gets no ad.
    for (int k = 1; k < cards; k += 3) {
        engine::GameObject* ad = engine::Engine::Current().Instantiate(*_nativePrefab, &content->gameObject());
        if (!ad) break;
        if (auto* item = ad->GetComponent<NativeAdItem>()) listNativeAdItems.emplace_back(item);
        ad->SetName("Ad" + std::to_string(k / 3));
        ad->SetSiblingIndex(k + 1);
    }
}

void PlaySoundCategorySelectScreen::OnBackButtonClick() {
    ScreenActions::ButtonFeedback();
    engine::Ref<PlaySoundCategorySelectScreen> self(this);
    ScreenActions::ThroughGate([self] {
        PlaySoundCategorySelectScreen* page = self.Get();
        if (!page) return;
        page->Hide();
        if (auto* home = UIManager::Instance().GetScreen<HomeScreen>()) home->Show();
        else engine::Log::Error("No home menu to go back to");
    }, "back_engine", kCaller);
}
