#pragma once

#include <array>
#include <string>
#include <vector>

#include <SDL.h>

namespace engine {
class TextureCache;
}
namespace engine::blend {
class AlphaRuns;
}

namespace engine::draw {

// Drawing helpers over an SDL renderer. Points are in the frame's pixels from the top-left
// corner (y down); colours are bytes.

struct Point {
    float x = 0.f, y = 0.f;
};
struct TexPoint {
    float x = 0.f, y = 0.f;  // frame pixels
    float u = 0.f, v = 0.f;  // texture fractions from the top-left
};

// A textured quad: corners bottom-left, top-left, top-right, bottom-right of the picture as
// it shows (each with the texture point it shows). Axis-aligned quads take the renderer's
// plain copy (fast, exact); others become two triangles. `opaque` pictures drawn at full
// alpha skip blending. With `copies`, a picture scaled on an axis-aligned quad is drawn from
// its smooth copy at that size when the cache has one (see TextureCache::PreparedCopy), and
// copies go straight into the cache's frame. `pixels` (with their `runs`): the texture's own
// pixels when the cache does not hold them (a label), drawn straight into the frame at their
// own size and colour; with them, `texture` may be null: false then tells that they could not
// be drawn that way and nothing was drawn.
bool TexturedQuad(SDL_Renderer* renderer, SDL_Texture* texture, int textureWidth, int textureHeight,
                  const std::array<TexPoint, 4>& corners, SDL_Color color, bool opaque = false,
                  TextureCache* copies = nullptr, const SDL_Surface* pixels = nullptr,
                  const blend::AlphaRuns* runs = nullptr);

// A fan of triangles (0, i, i + 1), textured when `texture` is set.
void Fan(SDL_Renderer* renderer, SDL_Texture* texture, const std::vector<TexPoint>& points, SDL_Color color);

// Plain colour shapes.
// With `copies`, axis-aligned fills go straight into its frame, rounded as the renderer would
// have drawn them (`asPicture`: as a picture of the colour, which is how the interface's own
// fills were drawn).
void FillQuad(SDL_Renderer* renderer, const std::array<Point, 4>& corners, SDL_Color color,
              TextureCache* copies = nullptr);
void FillRect(SDL_Renderer* renderer, float x, float y, float w, float h, SDL_Color color,
              TextureCache* copies = nullptr, bool asPicture = false);
void FillRoundedRect(SDL_Renderer* renderer, float x, float y, float w, float h, float radius, SDL_Color color,
                     TextureCache* copies = nullptr);
void FillDisc(SDL_Renderer* renderer, float cx, float cy, float radius, SDL_Color color, int segments = 32);
void FillRing(SDL_Renderer* renderer, float cx, float cy, float inner, float outer, SDL_Color color,
              int segments = 32);
// Coloured triangles as given (three vertices each).
void Triangles(SDL_Renderer* renderer, const std::vector<SDL_Vertex>& vertices, bool blend = true);

}  // namespace engine::draw
