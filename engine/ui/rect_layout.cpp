#include "engine/ui/rect_layout.h"

#include <cmath>

namespace engine {

Rect ResolveRect(const Rect& parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                 Vector2 anchoredPosition, Vector2 sizeDelta) {
    const Vector2 minPoint = PivotPoint(parent, anchorMin);
    const Vector2 maxPoint = PivotPoint(parent, anchorMax);
    const Vector2 span = maxPoint - minPoint;
    const Vector2 size = span + sizeDelta;
    const Vector2 pivotAt = minPoint + Vector2::Scale(span, pivot) + anchoredPosition;
    return {pivotAt.x - size.x * pivot.x, pivotAt.y - size.y * pivot.y, size.x, size.y};
}

float CanvasScaleFactor(Vector2 screen, Vector2 reference, float match) {
    if (!(screen.x > 0.f && screen.y > 0.f && reference.x > 0.f && reference.y > 0.f)) return 1.f;
    const float t = Mathf::Clamp01(match);
    const float logWidth = std::log2(screen.x / reference.x);
    const float logHeight = std::log2(screen.y / reference.y);
    const float scale = std::exp2(Mathf::LerpUnclamped(logWidth, logHeight, t));
    return std::isfinite(scale) && scale > 0.f ? scale : 1.f;
}

}  // namespace engine
