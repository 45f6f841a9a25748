#pragma once

#include "engine/core/math.h"

namespace engine {

// Layout rules of interface rectangles, as pure functions (no scene needed).
//
// A child is placed inside its parent's rectangle (given in the parent's own space):
//  - its anchors are points of the parent rectangle in fractions (0,0 = bottom-left,
//    1,1 = top-right); equal anchors pin it to a point, different ones stretch it;
//  - its size = distance between the anchor points + sizeDelta;
//  - its pivot (fractions of its own rectangle) sits at the anchors' pivot-weighted
//    reference point, moved by anchoredPosition.
// The result is the child's rectangle in the parent's space.
// The point of `rect` at fractions `pivot`.
constexpr Vector2 PivotPoint(const Rect& rect, Vector2 pivot) {
    return {rect.x + rect.width * pivot.x, rect.y + rect.height * pivot.y};
}

constexpr Rect ResolveRect(const Rect& parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                           Vector2 anchoredPosition, Vector2 sizeDelta) {
    const Vector2 minPoint = PivotPoint(parent, anchorMin);
    const Vector2 maxPoint = PivotPoint(parent, anchorMax);
    const Vector2 span = maxPoint - minPoint;
    const Vector2 size = span + sizeDelta;
    const Vector2 pivotAt = minPoint + Vector2::Scale(span, pivot) + anchoredPosition;
    return {pivotAt.x - size.x * pivot.x, pivotAt.y - size.y * pivot.y, size.x, size.y};
}

// `rect` as seen from its own pivot (the pivot point becomes the origin).
constexpr Rect LocalRect(const Rect& rect, Vector2 pivot) {
    return {-rect.width * pivot.x, -rect.height * pivot.y, rect.width, rect.height};
}

// Screen pixels per canvas unit for a canvas designed at `reference` shown on `screen`:
// a blend, in log space, between fitting the width (match 0) and the height (match 1).
// Sizes that are not positive give 1.
float CanvasScaleFactor(Vector2 screen, Vector2 reference, float matchWidthOrHeight);

}  // namespace engine
