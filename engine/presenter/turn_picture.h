#pragma once

#include <SDL.h>

namespace engine {

// The side of the square that holds `picture` (ARGB) turned by any angle about its centre:
// twice the distance from the centre to its farthest visible pixel, rounded up (a round
// wheel needs no more room turned than straight). 0 for a picture that shows nothing.
int TurnedSide(const SDL_Surface& picture);

// Writes `picture` (ARGB, straight alpha) turned by `degrees` clockwise on a y-down frame
// about its centre, mirrored first by `flip` (SDL_RendererFlip bits), into the `side` x
// `side` ARGB pixels `out` (row stride `pitch` bytes), centred; nearest pixel. Pixels the
// picture does not cover become transparent. Only the span of each row that the turned
// picture covers is sampled, so the cost follows the picture's area, not the square's.
void TurnPicture(const SDL_Surface& picture, double degrees, int flip, Uint8* out, int pitch, int side);

}  // namespace engine
