/*
 * Reduces an object to its key: a RectTransform gives its game object's id, null an empty id.
 */
#include "engine/tweens/tween_target.h"

#include "engine/ui/rect_transform.h"

namespace engine {

ObjectId TweenTarget::KeyOf(const Object* object) {
    if (!object) return {};
    if (const auto* rect = dynamic_cast<const RectTransform*>(object)) return rect->gameObject().Id();
    return object->Id();
}

}  // namespace engine
