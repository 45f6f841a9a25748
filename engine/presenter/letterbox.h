#pragma once

#include <algorithm>
#include <cmath>

#include "engine/core/math.h"

namespace engine {

// Where content of a fixed size sits when scaled to fit inside an outer area, keeping its
// shape and centred (bars fill the rest).
struct Letterbox {
    float scale = 1.f;
    float offsetX = 0.f;
    float offsetY = 0.f;
    float width = 0.f;   // scaled content size
    float height = 0.f;

    // An outer point to content coordinates (same y direction as the outer area).
    Vector2 ToContent(float x, float y) const {
        return {(x - offsetX) / scale, (y - offsetY) / scale};
    }
};

// Sizes below 1 count as 1, so the result is always finite.
inline Letterbox FitInside(int contentWidth, int contentHeight, int outerWidth, int outerHeight) {
    const float cw = static_cast<float>(std::max(contentWidth, 1)), ch = static_cast<float>(std::max(contentHeight, 1));
    const float ow = static_cast<float>(std::max(outerWidth, 1)), oh = static_cast<float>(std::max(outerHeight, 1));
    Letterbox box;
    box.scale = std::min(ow / cw, oh / ch);
    box.width = cw * box.scale;
    box.height = ch * box.scale;
    box.offsetX = std::floor((ow - box.width) * 0.5f);
    box.offsetY = std::floor((oh - box.height) * 0.5f);
    return box;
}

}  // namespace engine
