#pragma once

#include "engine/assets/sprite.h"

// An accelerator pedal's picture by id; kept with the catalogue, read by nothing.
struct AcceleratorConfig {
    int Id = 0;
    engine::SpritePtr sprite;
};
