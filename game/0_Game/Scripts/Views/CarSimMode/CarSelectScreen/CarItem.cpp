/*
 * Fills one car tile and keeps its look in step with the saved unlocks and the selection. The tile
 * decides nothing itself: a tap only raises OnClick, and the listener answers with
 * UpdateLockStatus, Highlight or Normal. Init comes first, as the lock check reads the config it
 * stores.
 */
#include "0_Game/Scripts/Views/CarSimMode/CarSelectScreen/CarItem.h"

#include <algorithm>

#include "2_Toolkit/Database/DataManager.h"
#include "engine/platform/format.h"

void CarItem::Init(const CarConfig& config, int index) {
    _config = config;
    if (engine::Image* image = _carImage.Get()) image->SetSprite(config.spriteCarReviewGarage);
    // The index counts from 0 and the label from 1, so index 0 reads "No.1".
    if (engine::Text* number = _indexTMP.Get()) number->SetText(engine::Format(kIndexPattern, index + 1));
    if (engine::Text* name = _carNameTMP.Get()) name->SetText(config.info.carName);
    if (_listening) return;
    if (engine::Button* button = _carItemButton.Get()) {
        button->onClick.AddListener(this, &CarItem::OnCarItemButtonClicked);
        // Set only when a button was found, so a later Init can still hook one.
        _listening = true;
    }
}

bool CarItem::IsUnlocked() const {
    if (_config.isUnlocked) return true;
    const auto& unlocked = DataManager::Instance().GameData().ListCarUnlocks;
    return std::find(unlocked.begin(), unlocked.end(), _config.id) != unlocked.end();
}

void CarItem::UpdateLockStatus() {
    if (engine::RectTransform* overlay = _watchAdsOverlay.Get()) overlay->gameObject().SetActive(!IsUnlocked());
}

void CarItem::OnCarItemButtonClicked() { OnClick.Raise(this); }

void CarItem::Highlight() { ShowSelected(true); }
void CarItem::Normal() { ShowSelected(false); }

void CarItem::ShowSelected(bool selected) {
    if (engine::Image* image = _selectedBackgroundImage.Get()) image->gameObject().SetActive(selected);
    if (engine::Image* image = _normalBackgroundImage.Get()) image->gameObject().SetActive(!selected);
}
