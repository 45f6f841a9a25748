/*
 * Turns pointer events into a click event and a tint. Presses and releases keep a list of the
 * pointers held down, and ApplyTint derives the colour from that list and the interactable state.
 * It also runs every LateUpdate, which is how a change in a canvas group above shows without any
 * notification.
 */
#include "engine/ui/button.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_event_data.h"

namespace engine {

void Button::SetInteractable(bool value) {
    interactable_ = value;
    ApplyTint();
}

bool Button::IsInteractable() const { return interactable_ && EffectiveGroupState(gameObject()).interactable; }

Graphic* Button::targetGraphic() const {
    if (targetGraphic_) return targetGraphic_.Get();
    return gameObject().GetComponent<Graphic>();
}

void Button::SetTargetGraphic(Graphic* graphic) {
    // The graphic being replaced goes back to white, or it would keep the tint of the last state.
    if (Graphic* old = targetGraphic(); old && old != graphic) old->SetTint(Color::White());
    targetGraphic_ = graphic;
    ApplyTint();
}

Image* Button::image() const { return dynamic_cast<Image*>(targetGraphic()); }

void Button::SetImage(Image* image) { SetTargetGraphic(image); }

void Button::SetTransition(Transition t) {
    transition_ = t;
    if (t == Transition::None) {
        if (Graphic* g = targetGraphic()) g->SetTint(Color::White());
    } else {
        ApplyTint();
    }
}

void Button::OnPointerDown(PointerEventData& eventData) {
    if (!IsInteractable()) return;
    // One entry per pointer: with pointers 0 and 1 down, releasing 0 leaves 1 and the button stays
    // pressed.
    if (std::find(pressedBy_.begin(), pressedBy_.end(), eventData.pointerId()) == pressedBy_.end())
        pressedBy_.push_back(eventData.pointerId());
    ApplyTint();
}

void Button::OnPointerUp(PointerEventData& eventData) {
    // Not gated on interactability: a button switched off during a press must still forget the
    // pointer.
    std::erase(pressedBy_, eventData.pointerId());
    ApplyTint();
}

void Button::OnPointerClick(PointerEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    onClick.Raise();
}

void Button::OnDisable() {
    // A release may not arrive while disabled, so held pointers are dropped here.
    pressedBy_.clear();
    if (transition_ == Transition::ColorTint)
        if (Graphic* g = targetGraphic()) g->SetTint(colors_.normal);
}

void Button::ApplyTint() {
    if (transition_ != Transition::ColorTint || !Exists()) return;
    Graphic* g = targetGraphic();
    if (!g) return;
    if (!IsActiveAndEnabled()) {
        g->SetTint(colors_.normal);
        return;
    }
    // Disabled wins over pressed.
    g->SetTint(!IsInteractable() ? colors_.disabled : IsPressed() ? colors_.pressed : colors_.normal);
}

}  // namespace engine
