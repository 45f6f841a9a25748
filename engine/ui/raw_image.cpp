/*
 * Turns texture pixels and uvRect fractions into a rectangle size; a missing or empty texture
 * leaves the rectangle alone.
 */
#include "engine/ui/raw_image.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void RawImage::SetNativeSize() {
    if (!texture_ || texture_->width <= 0 || texture_->height <= 0) return;
    const float w = static_cast<float>(texture_->width) * std::fabs(uvRect_.width);
    const float h = static_cast<float>(texture_->height) * std::fabs(uvRect_.height);
    if (!std::isfinite(w) || !std::isfinite(h)) return;
    RectTransform& rect = RectTransform::Ensure(gameObject());
    // Equal anchors make the span zero, so sizeDelta alone is the size.
    rect.SetAnchorMax(rect.anchorMin());
    rect.SetSizeDelta({w, h});
}

}  // namespace engine
