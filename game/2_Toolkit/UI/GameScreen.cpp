/*
 * Shows and hides a screen by switching its canvas, its group's input and its native ad items
 * together. Awake caches the parts that Show, Hide and SetSortOrder work on. The _isShowing flag
 * makes a repeated Show or Hide return before it touches the ads or emits an observation.
 */
#include "2_Toolkit/UI/GameScreen.h"

#include "_FrameWork_Kelvo/3rd/3rd/Ads/MobileAds/GoogleMobileAdsManager.h"
#include "engine/platform/log.h"
#include "engine/platform/observations.h"
#include "engine/ui/graphic_raycaster.h"

namespace {

// Reuses a component the object already has, so running CacheParts again adds no second canvas,
// group or raycaster.
template <class T>
T* GetOrAdd(engine::GameObject& object) {
    if (T* existing = object.GetComponent<T>()) return existing;
    return object.AddComponent<T>();
}

void SetItemActive(const engine::Ref<NativeAdItem>& item, bool active) {
    if (NativeAdItem* i = item.Get()) i->gameObject().SetActive(active);
}

}  // namespace

namespace Toolkit::UI {

void GameScreen::CacheParts() {
    engine::GameObject& object = gameObject();
    _canvas = GetOrAdd<engine::Canvas>(object);
    _canvasGroup = GetOrAdd<engine::CanvasGroup>(object);
    GetOrAdd<engine::GraphicRaycaster>(object);
}

void GameScreen::Awake() {
    CacheParts();
    if (auto* canvas = _canvas.Get()) canvas->SetEnabled(false);
}

// Sets the flag directly instead of going through Hide, so registering a screen emits no
// screen_hidden and leaves its ad items alone.
void GameScreen::Init() {
    if (auto* canvas = _canvas.Get()) canvas->SetEnabled(false);
    _isShowing = false;
}

void GameScreen::Show() {
    if (_isShowing) return;
    SetItemActive(nativeAdItem, true);
    for (const auto& item : listNativeAdItems) SetItemActive(item, true);
    _isShowing = true;
    engine::Observations::Emit("screen_shown", {{"screen", Key()}});
    if (auto* canvas = _canvas.Get()) canvas->SetEnabled(true);
    if (auto* group = _canvasGroup.Get()) group->SetInteractable(true);
}

void GameScreen::Hide() {
    // A screen that was never shown stops here, so its ad items keep whatever active state they
    // had.
    if (!_isShowing) return;
    SetItemActive(nativeAdItem, false);
    for (const auto& item : listNativeAdItems) SetItemActive(item, false);
    _isShowing = false;
    engine::Observations::Emit("screen_hidden", {{"screen", Key()}});
    if (auto* canvas = _canvas.Get()) canvas->SetEnabled(false);
    if (auto* group = _canvasGroup.Get()) group->SetInteractable(false);
}

void GameScreen::ReloadBanner() const {
    if (GoogleMobileAdsManager* mobileAds = GoogleMobileAdsManager::instance.Get())
        mobileAds->ReloadBannerAds();
    else
        engine::Log::Error("{0}: no mobile-ads manager; the banner is not reloaded", Key());
}

void GameScreen::SetSortOrder(int order) {
    if (auto* canvas = _canvas.Get()) canvas->SetSortingOrder(order);
}

}  // namespace Toolkit::UI
