#pragma once

#include <map>
#include <optional>
#include <vector>

#include <SDL.h>

#include "engine/presenter/letterbox.h"
#include "engine/ui/event_system.h"

namespace engine {

// Turns SDL mouse and touch events into the event system's pointer events, in the drawn
// frame's pixels (bottom-left origin, y up). The left mouse button is finger 0; each touch
// finger gets the lowest free id from 1 for as long as it is down. Touch events that SDL
// makes up from the mouse and mouse events it makes up from touch are ignored, so one
// gesture never arrives twice. The mouse wheel scrolls at the mouse's place, as finger 0.
class PointerRouter {
public:
    // `view`: where the frame sits in the window, in window points; `frameHeight`: the drawn
    // frame's height in pixels (for the flip to y up).
    void SetView(const Letterbox& view, int frameHeight);

    // The pointer event for one SDL event, if it is one. `windowWidth`/`windowHeight` (window
    // points) place touch positions, which SDL gives as fractions of the window.
    std::optional<PointerInput> Translate(const SDL_Event& event, int windowWidth, int windowHeight);

    // Ids of the fingers (and the mouse) down now.
    std::vector<int> HeldPointers() const;
    // Forgets every held finger (after their gestures were cancelled).
    void ReleaseAll();

    static constexpr int kMousePointer = 0;
    static constexpr int kFirstTouchPointer = 1;

private:
    Vector2 ToFrame(float windowX, float windowY) const;
    int FreeTouchId() const;

    Letterbox view_{};
    int frameHeight_ = 1;
    bool mouseDown_ = false;
    std::map<SDL_FingerID, int> fingers_;
};

}  // namespace engine
