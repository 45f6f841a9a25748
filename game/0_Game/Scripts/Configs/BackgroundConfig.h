#pragma once

#include "engine/assets/sprite.h"

// One picture behind the ride, chosen by id.
struct BackgroundConfig {
    int Id = 0;
    engine::SpritePtr Sprite;
};
