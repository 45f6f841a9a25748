/*
 * Fills a category card with its translated title and one picture, and sends its taps through the
 * gate. After the gate, a more tap opens the sound list for the card's type, and a quick play
 * opens the player page on one sound id; both then raise the shared Clicked event. The type that
 * Init stores is what both paths pass on, so Init has to run before taps are handled.
 */
#include "0_Game/Scripts/Views/PlaySound/PlaySoundModeSelect/PlaySoundModeSelectItem.h"

#include "0_Game/Scripts/Views/PlaySound/PlaySoundBikeSelectView.h"
#include "0_Game/Scripts/Views/PlaySound/PlaySoundGameplayView/PlaySoundGameplayView.h"
#include "0_Game/Scripts/Views/PlaySound/PlaySoundTitles.h"
#include "2_Toolkit/Audio/Sounds.h"
#include "2_Toolkit/UI/ScreenActions.h"
#include "2_Toolkit/UI/UIManager.h"
#include "2_Toolkit/Utilities/UIUtilities.h"
#include "2_Toolkit/VibrateManager/VibrationManager.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"

namespace {
constexpr std::string_view kCaller = "PlaySoundModeSelectItem";
}  // namespace

void PlaySoundModeSelectItem::OnEnable() {
    if (auto* button = _moreButton.Get()) button->onClick.AddListener(this, &PlaySoundModeSelectItem::OnMoreButtonClick);
}

void PlaySoundModeSelectItem::OnDisable() {
    if (auto* button = _moreButton.Get())
        button->onClick.RemoveListener(this, &PlaySoundModeSelectItem::OnMoreButtonClick);
}

void PlaySoundModeSelectItem::Init(const PlaySoundModeConfig& config) {
    _type = config.Type;
    if (auto* title = _titleTMP.Get()) title->SetText(PlaySoundTitles::Localized(&config));
    engine::Image* image = _bikeImage.Get();
    if (!image) return;
    // A category without sounds keeps its card without a picture.
    if (config.Configs.empty()) {
        image->gameObject().SetActive(false);
        return;
    }
    // Only the first half of the sounds (at least the first) may give the card's picture.
    const int half = static_cast<int>(config.Configs.size() / 2);
    // Integer division: 5 sounds give a half of 2, while a single sound gives 0 and takes index 0
    // without a random draw.
    const int index = half > 0 ? engine::Random::Shared().Range(0, half) : 0;
    image->SetSprite(config.Configs[static_cast<std::size_t>(index)].Sprite);
    // The fit below starts from the sprite's own size, not from whatever size the template had.
    image->SetNativeSize();
    if (auto* rect = image->rectTransform(); rect && _bikeContainer.Get())
        UIUtilities::FitParent(*rect, *_bikeContainer.Get(), 0.f, FitType::SizeDelta);
}

void PlaySoundModeSelectItem::OnMoreButtonClick() {
    ScreenActions::ButtonFeedback();
    // The gate's continuation reaches the card through this reference and does nothing if the card
    // is gone by then.
    engine::Ref<PlaySoundModeSelectItem> self(this);
    ScreenActions::ThroughGate([self] {
        PlaySoundModeSelectItem* card = self.Get();
        if (!card) return;
        if (auto* list = UIManager::Instance().GetScreen<PlaySoundBikeSelectView>()) list->Show(card->_type);
        else engine::Log::Error("No sound list to open");
        // Raised after the list is shown, so the next page is already up when the category page
        // hides itself.
        Clicked.Raise();
    }, "see_more", kCaller);
}

void PlaySoundModeSelectItem::OnBike1ButtonClick() { QuickPlay(_bike1ID); }
void PlaySoundModeSelectItem::OnBike2ButtonClick() { QuickPlay(_bike2ID); }

void PlaySoundModeSelectItem::QuickPlay(int bikeID) {
    ScreenActions::ButtonFeedback();
    engine::Ref<PlaySoundModeSelectItem> self(this);
    // The id is captured by value because the continuation may run after QuickPlay has returned.
    ScreenActions::ThroughGate([self, bikeID] {
        PlaySoundModeSelectItem* card = self.Get();
        if (!card) return;
        ScreenActions::MarkFirstPlay(kCaller);
        if (auto* page = UIManager::Instance().GetScreen<PlaySoundGameplayView>()) page->Show(card->_type, bikeID);
        Clicked.Raise();
    }, "play_engine", kCaller);
}
