#pragma once

#include <vector>

#include <SDL.h>

namespace engine {

// Flat-coloured triangles written straight into a 32-bit ARGB surface, row span by row span.
// SDL's own software triangles test every pixel of each triangle's bounding box, which for
// the long thin faces of a 3D model costs several times the pixels drawn; the frame's 3D
// view goes through here when it is drawn into a plain surface (offscreen, screenshots).
//
// A pixel is covered when its centre lies inside the triangle; centres on a left or top
// edge count, those on a right or bottom edge do not, so triangles sharing an edge neither
// overlap nor leave a gap. Coordinates may be anything finite; the surface's clip
// rectangle bounds every write.
namespace triangle_fill {

// False (nothing drawn) when the surface is not ARGB8888 or has no pixels.
bool CanFill(const SDL_Surface* surface);

// Three vertices a triangle, each drawn in its first vertex's colour: over what is there
// when `blend` (alpha blending as SDL_BLENDMODE_BLEND does it), else replacing it.
void Fill(SDL_Surface* surface, const std::vector<SDL_Vertex>& vertices, bool blend);

}  // namespace triangle_fill
}  // namespace engine
