#include "engine/services/mobile_ads/native_ad_click_area.h"

namespace engine {

void NativeAdClickArea::OnPointerClick(PointerEventData&) {
    // Copied: the click may replace this area's handler.
    const std::function<void()> click = click_;
    if (click) click();
}

}  // namespace engine
