#pragma once

#include <memory>
#include <string>

#include "engine/core/math.h"

namespace engine {

// A picture file's pixels as the engine knows them: its name and size. The desktop
// presenter loads the pixels themselves from `path`.
struct Texture {
    std::string name;
    std::string path;
    int width = 0;
    int height = 0;
};

// A region of a texture drawn by images.
struct Sprite {
    std::string name;
    std::shared_ptr<const Texture> texture;
    Rect rect;            // in texture pixels
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.f;

    float width() const { return rect.width; }
    float height() const { return rect.height; }
};

using SpritePtr = std::shared_ptr<const Sprite>;
using TexturePtr = std::shared_ptr<const Texture>;

}  // namespace engine
