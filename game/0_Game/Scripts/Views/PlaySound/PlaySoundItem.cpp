/*
 * Fills a row from its own copy of a sound's config and, while enabled, turns a button press into
 * the Clicked event. The press gives feedback first and raises the event only from the gate's
 * continuation, so a listener must not count on it firing within the tap itself.
 */
#include "0_Game/Scripts/Views/PlaySound/PlaySoundItem.h"

#include "2_Toolkit/Audio/Sounds.h"
#include "2_Toolkit/UI/ScreenActions.h"
#include "2_Toolkit/Utilities/UIUtilities.h"
#include "2_Toolkit/VibrateManager/VibrationManager.h"

namespace {
constexpr std::string_view kCaller = "PlaySoundItem";
}  // namespace

void PlaySoundItem::OnEnable() {
    if (auto* button = _playButton.Get()) button->onClick.AddListener(this, &PlaySoundItem::OnPlayButtonClick);
}

void PlaySoundItem::OnDisable() {
    if (auto* button = _playButton.Get()) button->onClick.RemoveListener(this, &PlaySoundItem::OnPlayButtonClick);
}

void PlaySoundItem::LoadConfig(const PlaySoundConfig& config) {
    _config = config;
    _hasConfig = true;
    if (auto* image = _itemImage.Get()) {
        image->SetSprite(config.Sprite);
        // Rows are reloaded with other sounds, so the size fitted for the previous sprite is reset
        // before the new one is fitted.
        image->SetNativeSize();
        if (auto* container = _imageContainer.Get())
            if (auto* rect = image->rectTransform()) UIUtilities::FitParent(*rect, *container, 4.f, FitType::SizeDelta);
    }
    if (auto* label = _bikeNameTMP.Get()) label->SetText(config.BikeName);
}

void PlaySoundItem::SetSelected(bool isSelected) {
    if (auto* marker = _selectedImage.Get()) marker->gameObject().SetActive(isSelected);
}

void PlaySoundItem::OnPlayButtonClick() {
    ScreenActions::ButtonFeedback();
    // The continuation looks the row up again, so a row gone by then raises nothing.
    engine::Ref<PlaySoundItem> self(this);
    ScreenActions::ThroughGate([self] {
        ScreenActions::MarkFirstPlay(kCaller);
        if (PlaySoundItem* item = self.Get()) item->Clicked.Raise(item);
    }, "play_engine", kCaller);
}
