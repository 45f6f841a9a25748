/*
 * Converts the screen's safe area from pixels into anchors for its panel. OnEnable does nothing
 * while the area equals the one last applied, and Refresh divides the stored area by the screen
 * size.
 */
#include "2_Toolkit/Utilities/SafeArea.h"

#include "engine/ui/screen.h"

void SafeArea::Awake() { _rect = &engine::RectTransform::Ensure(gameObject()); }

void SafeArea::OnEnable() {
    const engine::Rect area = engine::Screen::safeArea();
    if (area.x == lastSafeArea.x && area.y == lastSafeArea.y && area.width == lastSafeArea.width &&
        area.height == lastSafeArea.height)
        return;
    lastSafeArea = area;
    Refresh();
}

void SafeArea::Refresh() {
    engine::RectTransform* rect = _rect.Get();
    if (!rect) return;
    // The screen service keeps its size at least 1 pixel, so these divisions are safe.
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    // On a screen 2400 pixels high, a safe area from y 100 with height 2200 gives vertical anchors
    // of about 0.04 and 0.96.
    rect->SetAnchors({lastSafeArea.x / w, lastSafeArea.y / h},
                     {(lastSafeArea.x + lastSafeArea.width) / w, (lastSafeArea.y + lastSafeArea.height) / h});
}
