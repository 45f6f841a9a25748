#pragma once

#include "2_Toolkit/Utilities/FitType.h"
#include "engine/ui/rect_transform.h"

// Layout rules shared by the screens.
class UIUtilities {
public:
    // Fits the child inside the parent less `spacing` (taken off each dimension once),
    // keeping the child's width-to-height ratio.
    static void FitParent(engine::RectTransform& child, const engine::RectTransform& parent, float spacing, FitType type);
    // Whether the first rectangle's pivot, in world space, lies inside the second.
    static bool CheckIsPivotInside(const engine::RectTransform& first, const engine::RectTransform& second);
    // Whether the two world rectangles overlap; shared edges count.
    static bool CheckRectsOverlapping(const engine::RectTransform& rect1, const engine::RectTransform& rect2);
};
