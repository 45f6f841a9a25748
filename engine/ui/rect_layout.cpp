/*
 * Computes the canvas scale from screen and reference sizes, with 1 as the fallback.
 */
#include "engine/ui/rect_layout.h"

#include <cmath>

namespace engine {

float CanvasScaleFactor(Vector2 screen, Vector2 reference, float match) {
    if (!(screen.x > 0.f && screen.y > 0.f && reference.x > 0.f && reference.y > 0.f)) return 1.f;
    const float t = Mathf::Clamp01(match);
    // Ratios 2 and 0.5 at match 0.5 have logs 1 and -1, so the scale is 1.
    const float logWidth = std::log2(screen.x / reference.x);
    const float logHeight = std::log2(screen.y / reference.y);
    const float scale = std::exp2(Mathf::LerpUnclamped(logWidth, logHeight, t));
    return std::isfinite(scale) && scale > 0.f ? scale : 1.f;
}

}  // namespace engine
