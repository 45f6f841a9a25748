/*
 * Fits a picture into its parent without changing its proportions, and tests how two UI rectangles
 * lie to each other.
 */
#include "2_Toolkit/Utilities/UIUtilities.h"

#include <algorithm>
#include <cmath>

void UIUtilities::FitParent(engine::RectTransform& child, const engine::RectTransform& parent, float spacing,
                            FitType type) {
    const engine::Vector2 available = parent.rect().Size();
    const engine::Vector2 size = child.sizeDelta();
    // A flat or empty picture has no ratio to keep.
    if (!(size.x > 0.f) || !(size.y > 0.f)) return;
    // The spacing is taken once from each dimension, so a centred picture keeps half of it free on
    // either side.
    const float availableW = available.x - spacing;
    const float availableH = available.y - spacing;
    switch (type) {
        case FitType::SizeDelta: {
            // Full width is tried first. A 400 by 200 picture with 300 by 100 available would
            // become 150 high, which is too much, so the height decides and it ends at 200 by 100.
            const float ratio = size.x / size.y;
            const float height = availableW / ratio;
            if (height > availableH)
                child.SetSizeDelta({availableH * ratio, availableH});
            else
                child.SetSizeDelta({availableW, height});
            break;
        }
        case FitType::Scale: {
            // The same picture gets the smaller of 0.75 and 0.5, so neither side sticks out; its
            // sizeDelta is left as it was.
            const float k = std::min(availableW / size.x, availableH / size.y);
            child.SetLocalScale({k, k, 1.f});
            break;
        }
        default:
            break;
    }
}

bool UIUtilities::CheckIsPivotInside(const engine::RectTransform& first, const engine::RectTransform& second) {
    const engine::Vector2 pivot = first.pivot();
    const engine::Vector3 world = first.TransformPoint({pivot.x, pivot.y, 0.f});
    return second.ContainsScreenPoint({world.x, world.y});
}

// The comparisons are inclusive, so rectangles that only share an edge count as overlapping.
// Reading just two opposite corners presumes that neither rectangle is rotated.
bool UIUtilities::CheckRectsOverlapping(const engine::RectTransform& rect1, const engine::RectTransform& rect2) {
    const auto a = rect1.GetWorldCorners();
    const auto b = rect2.GetWorldCorners();
    // Corners: 0 bottom-left, 2 top-right.
    return a[0].x <= b[2].x && a[2].x >= b[0].x && a[0].y <= b[2].y && a[2].y >= b[0].y;
}
