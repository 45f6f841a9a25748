/*
 * Keeps an engine's screen size and clips its safe area to it, while the static getters forward to
 * the current engine's service or read a default-built one when no engine runs.
 */
#include "engine/ui/screen.h"

#include <algorithm>
#include <cmath>

namespace engine {

void ScreenService::SetResolution(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    // An area left at full screen skips this, since SetSafeArea would pin it. Clipping is lasting:
    // going from 1080 wide to 500 and back leaves a full-width explicit area at 500.
    if (!fullSafeArea_) SetSafeArea(safeArea_);
}

void ScreenService::SetSafeArea(const Rect& area) {
    if (!std::isfinite(area.x) || !std::isfinite(area.y) || !std::isfinite(area.width) ||
        !std::isfinite(area.height))
        return;
    const float w = static_cast<float>(width_), h = static_cast<float>(height_);
    const float x0 = Mathf::Clamp(area.x, 0.f, w), y0 = Mathf::Clamp(area.y, 0.f, h);
    // On a screen 1080 wide, x -50 and width 200 give edges 0 and 150. A negative width counts as
    // 0.
    const float x1 = Mathf::Clamp(area.x + std::max(0.f, area.width), x0, w);
    const float y1 = Mathf::Clamp(area.y + std::max(0.f, area.height), y0, h);
    safeArea_ = {x0, y0, x1 - x0, y1 - y0};
    fullSafeArea_ = false;
}

namespace {
const ScreenService kDefaults;
ScreenService* Current() {
    Engine* e = Engine::TryCurrent();
    return e ? &ScreenService::Of(*e) : nullptr;
}
}  // namespace

int Screen::width() { return Current() ? Current()->width() : kDefaults.width(); }
int Screen::height() { return Current() ? Current()->height() : kDefaults.height(); }
Rect Screen::safeArea() { return Current() ? Current()->safeArea() : kDefaults.safeArea(); }
float Screen::dpi() { return Current() ? Current()->dpi() : kDefaults.dpi(); }
void Screen::SetResolution(int width, int height) {
    if (ScreenService* s = Current()) s->SetResolution(width, height);
}
void Screen::SetSafeArea(const Rect& area) {
    if (ScreenService* s = Current()) s->SetSafeArea(area);
}

}  // namespace engine
