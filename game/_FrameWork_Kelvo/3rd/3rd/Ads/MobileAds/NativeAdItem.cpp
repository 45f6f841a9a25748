/*
 * Shows or hides one ad slot, using the placeholder's own active flag as the sign that the slot is
 * free.
 */
#include "_FrameWork_Kelvo/3rd/3rd/Ads/MobileAds/NativeAdItem.h"

void NativeAdItem::SetActive(bool isActive) {
    gameObject().SetActive(isActive);
    if (!isActive) return;
    hasAD = true;
    if (engine::GameObject* placeholder = load.Get()) placeholder->SetActive(false);
}

void NativeAdItem::CheckActive() {
    if (hasAD) gameObject().SetActive(true);
}

// An item without a placeholder never counts as free, so the loaders pass it over.
bool NativeAdItem::IsFree() const {
    const engine::GameObject* placeholder = load.Get();
    return placeholder && placeholder->activeSelf();
}
