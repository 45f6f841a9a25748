#pragma once

#include "engine/core/component.h"

namespace engine {

// Clips the object's children to its rectangle, as a scroll view's viewport does: they are
// drawn only inside it, and taps outside it do not reach them (they go to what lies below).
// The object's own graphic is not clipped. Masks nest: the clip is what all of them leave.
// A canvas stacked on its own (overrideSorting) under a mask is not clipped.
// Hit testing uses the exact rectangle; drawing clips to its screen-aligned bounds, which is
// the same for an unturned mask.
class RectMask final : public Component {
    VS_CLASS(RectMask)
};

}  // namespace engine
