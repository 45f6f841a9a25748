/*
 * Ensures a graphic has a rectangle when it awakes, and looks up that rectangle and the canvas on
 * each call.
 */
#include "engine/ui/graphic.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void Graphic::SetRaycastTarget(bool value) {
    // Setting the same value again returns early, without noting a structure change.
    if (raycastTarget_ == value) return;
    raycastTarget_ = value;
    GameObject::NoteStructureChange();  // hit walks skip branches without targets
}

void Graphic::Awake() { RectTransform::Ensure(gameObject()); }

RectTransform* Graphic::rectTransform() const { return gameObject().GetComponent<RectTransform>(); }

Canvas* Graphic::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

}  // namespace engine
