#pragma once

#include "engine/core/component.h"

namespace engine {

// Put on a canvas's object to let that canvas take taps; a canvas without one (or with a
// disabled one) is passed through.
class GraphicRaycaster final : public Component {
    VS_CLASS(GraphicRaycaster)
};

}  // namespace engine
