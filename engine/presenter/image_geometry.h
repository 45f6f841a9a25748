#pragma once

#include <vector>

#include "engine/assets/sprite.h"
#include "engine/core/math.h"
#include "engine/ui/image.h"

namespace engine {

// Geometry of images before it meets the renderer. Local positions are in the graphic's own
// space (y up); texture coordinates are fractions of the texture from its top-left corner
// (y down), as renderers sample them.

struct TexturedPoint {
    Vector2 local;
    Vector2 uv;
};

// The sprite's part of its texture in texture pixels from the top-left corner, clipped to
// the texture. Sprites count their rectangle from the bottom-left corner; a sprite with no
// area (or no finite one) stands for the whole texture.
Rect SpriteSourcePixels(const Sprite& sprite, int textureWidth, int textureHeight);

// The visible part of an image (its fill, its preserved aspect) as a fan: triangles
// (0, i, i + 1) cover it. `source` is the sprite's part of the texture (SpriteSourcePixels).
std::vector<TexturedPoint> ImageFan(const Image& image, const Rect& localRect, const Rect& source,
                                    int textureWidth, int textureHeight);

// One repeat of a texture inside a raw image: the local span [x0, x1] x [y0, y1] shows the
// texture span [u0, u1] x [v0, v1] (fractions, y down) with x0 meeting u0 and y0 meeting v0.
// A span whose ends are swapped draws mirrored.
struct UvTile {
    float x0, x1, y0, y1;
    float u0, u1, v0, v1;
};

// The repeats of a raw image's uv rectangle (texture fractions from the bottom-left, values
// past 0..1 repeat the texture). Nothing for a rectangle that is not finite. More than
// kMaxRepeats repeats along an axis draw the texture once across that axis instead.
std::vector<UvTile> RawImageTiles(const Rect& localRect, const Rect& uvRect);
inline constexpr int kMaxRepeats = 64;

}  // namespace engine
