#pragma once

#include <SDL.h>

namespace engine::blend {

// Drawing straight into a software frame (32 bits a pixel, blue in the lowest byte: ARGB or
// XRGB), for the operations the interface spends its frames on. The colours are exactly those
// of SDL's own blitters (a pixel s of alpha a over d gives s a / 256 + d (255 - a) / 256 a
// channel, each part rounded down; opaque pixels are copied), several times faster; the
// frame's alpha bytes, which nothing shows, are kept.
// Everything is clipped to the frame and to `clip` (null: none).

// How a fill's parts are rounded: as a picture of the colour copied over (s a / 256 +
// d (255 - a) / 256), or as the renderer's own fill (s a / 255 + d (255 - a) / 255).
enum class Rounding { Picture, RendererFill };

// `color` at its alpha over `rect`.
void Fill(SDL_Surface& frame, SDL_Rect rect, SDL_Color color, const SDL_Rect* clip,
          Rounding rounding = Rounding::Picture);

// The `from` part of `source` (ARGB, not premultiplied) with its top-left corner at (x, y),
// blended by its own alpha, or copied as it is when `opaque`. `flip` (SDL_RendererFlip bits)
// mirrors it in place.
void Copy(SDL_Surface& frame, const SDL_Surface& source, SDL_Rect from, int x, int y, bool opaque, int flip,
          const SDL_Rect* clip);

}  // namespace engine::blend
