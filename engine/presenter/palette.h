#pragma once

#include <SDL.h>

// The placeholder art's palette (scripts/make_art.py draws with the same colours), used for
// what the presenter draws itself.
namespace engine::palette {

inline constexpr SDL_Color kInk{30, 42, 58, 255};         // text and dark backgrounds
inline constexpr SDL_Color kDeepBlue{36, 71, 107, 255};
inline constexpr SDL_Color kPrimary{47, 128, 237, 255};   // buttons, selection
inline constexpr SDL_Color kSky{86, 204, 242, 255};
inline constexpr SDL_Color kOrange{242, 153, 74, 255};    // accents, loading bar
inline constexpr SDL_Color kYellow{242, 201, 76, 255};
inline constexpr SDL_Color kGreen{39, 174, 96, 255};
inline constexpr SDL_Color kRed{235, 87, 87, 255};
inline constexpr SDL_Color kWhite{255, 255, 255, 255};
inline constexpr SDL_Color kCloud{233, 238, 243, 255};    // light panels
inline constexpr SDL_Color kSlate{138, 155, 176, 255};    // borders, disabled

// Behind everything when no camera draws a background.
inline constexpr SDL_Color kBackdrop = kInk;

}  // namespace engine::palette
