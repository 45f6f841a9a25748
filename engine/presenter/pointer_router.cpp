/*
 * Keeps the press state that decides which SDL events become pointer input: one flag for the mouse
 * button and a map from SDL finger to pointer id. Translate filters an event against that state,
 * updates it on press and release, and maps the position through the view last given to SetView,
 * so SetView has to follow changes of window or frame size. HeldPointers reads the same state, and
 * must be called before ReleaseAll if the ids are still needed.
 */
#include "engine/presenter/pointer_router.h"

#include <cmath>
#include <set>

namespace engine {
namespace {

bool Finite(float v) { return std::isfinite(v); }

}  // namespace

void PointerRouter::SetView(const Letterbox& view, int frameHeight) {
    view_ = view;
    // At least 1, so a zero or negative height is never used in the flip.
    frameHeight_ = frameHeight > 0 ? frameHeight : 1;
}

Vector2 PointerRouter::ToFrame(float windowX, float windowY) const {
    const Vector2 p = view_.ToContent(windowX, windowY);
    // With a frame 1080 high, content y 100 becomes 980.
    return {p.x, static_cast<float>(frameHeight_) - p.y};
}

// Counts up from the first touch id past those in use: with 1 and 3 held the result is 2, with
// none held it is 1.
int PointerRouter::FreeTouchId() const {
    std::set<int> used;
    for (const auto& [finger, id] : fingers_) used.insert(id);
    int id = kFirstTouchPointer;
    while (used.count(id)) ++id;
    return id;
}

std::optional<PointerInput> PointerRouter::Translate(const SDL_Event& event, int windowWidth, int windowHeight) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return std::nullopt;
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            // A release without a press (pressed outside the window) is not a gesture.
            if (!down && !mouseDown_) return std::nullopt;
            mouseDown_ = down;
            const Vector2 p = ToFrame(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            return PointerInput{kMousePointer, p, down ? PointerPhase::Down : PointerPhase::Up};
        }
        case SDL_MOUSEMOTION: {
            // Hovering means nothing on a phone: only drags are passed on.
            if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return std::nullopt;
            const Vector2 p = ToFrame(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
            return PointerInput{kMousePointer, p, PointerPhase::Move};
        }
        case SDL_MOUSEWHEEL: {
            const SDL_MouseWheelEvent& w = event.wheel;
            if (w.which == SDL_TOUCH_MOUSEID || !Finite(w.preciseX) || !Finite(w.preciseY)) return std::nullopt;
            const float flip = w.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
            const Vector2 p = ToFrame(static_cast<float>(w.mouseX), static_cast<float>(w.mouseY));
            // Needs no held button, unlike a move. A flipped wheel reporting 2 gives -2.
            return PointerInput{kMousePointer, p, PointerPhase::Scroll, {w.preciseX * flip, w.preciseY * flip}};
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            const SDL_TouchFingerEvent& t = event.tfinger;
            if (t.touchId == SDL_MOUSE_TOUCHID || !Finite(t.x) || !Finite(t.y)) return std::nullopt;
            const Vector2 p = ToFrame(t.x * static_cast<float>(windowWidth), t.y * static_cast<float>(windowHeight));
            auto it = fingers_.find(t.fingerId);
            if (event.type == SDL_FINGERDOWN) {
                // A finger SDL reports down twice keeps its id; the event system ends its
                // first gesture.
                const int id = it != fingers_.end() ? it->second : FreeTouchId();
                fingers_[t.fingerId] = id;
                return PointerInput{id, p, PointerPhase::Down};
            }
            // After ReleaseAll, a finger still on the glass is unknown here, so its moves and its
            // lift are dropped until it presses again.
            if (it == fingers_.end()) return std::nullopt;
            const int id = it->second;
            if (event.type == SDL_FINGERUP) {
                // Frees the id for the next finger; `id` was copied first because erasing
                // invalidates the iterator.
                fingers_.erase(it);
                return PointerInput{id, p, PointerPhase::Up};
            }
            return PointerInput{id, p, PointerPhase::Move};
        }
        default:
            return std::nullopt;
    }
}

std::vector<int> PointerRouter::HeldPointers() const {
    std::vector<int> out;
    if (mouseDown_) out.push_back(kMousePointer);
    for (const auto& [finger, id] : fingers_) out.push_back(id);
    return out;
}

void PointerRouter::ReleaseAll() {
    mouseDown_ = false;
    fingers_.clear();
}

}  // namespace engine
