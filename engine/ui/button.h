#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/events/event.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/graphic.h"

namespace engine {

class Image;

// Colours a control multiplies into its target graphic for its states.
struct ColorBlock {
    Color normal = Color::White();
    Color pressed{0.784f, 0.784f, 0.784f, 1.f};
    Color disabled{0.784f, 0.784f, 0.784f, 0.5f};
};

// A tappable control. A tap (press and release on it, no drag) raises onClick when, at the
// release, the button is active and enabled and interactable, and every canvas group above
// it is interactable. A non-interactable button still takes the press, so the tap does not
// reach handlers above it; a disabled button component takes nothing. Its look follows its
// state through the target graphic's tint (ColorTint) unless the transition is None.
class Button : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
    VS_CLASS(Button)

public:
    enum class Transition { None, ColorTint };

    Event<> onClick;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool value);
    // Own flag and every group above.
    bool IsInteractable() const;
    // A finger is down on it.
    bool IsPressed() const { return !pressedBy_.empty(); }

    // The graphic that shows the button's state; the graphic on its own object when unset.
    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);
    // The target graphic as an image (null when it is not one), for changing its sprite.
    Image* image() const;
    void SetImage(Image* image);

    Transition transition() const { return transition_; }
    void SetTransition(Transition t);
    const ColorBlock& colors() const { return colors_; }
    void SetColors(const ColorBlock& colors) { colors_ = colors; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;

protected:
    void OnDisable() override;
    void LateUpdate() override { ApplyTint(); }

private:
    void ApplyTint();

    bool interactable_ = true;
    std::vector<int> pressedBy_;  // pointer ids down on it
    Ref<Graphic> targetGraphic_;
    Transition transition_ = Transition::ColorTint;
    ColorBlock colors_;
};

}  // namespace engine
