#pragma once

#include <string>
#include <vector>

#include "0_Game/Scripts/Configs/PlaySoundModeType.h"
#include "engine/assets/sprite.h"
#include "engine/audio/sound_asset.h"

// One sound of the board: its id inside its category, the name shown under its picture (not
// translated), the picture and the sound played.
struct PlaySoundConfig {
    int Id = 0;
    std::string BikeName;
    engine::SpritePtr Sprite;
    engine::SoundAssetPtr Sound;
};

// One category: its type, the text key of its title and its sounds in display order.
struct PlaySoundModeConfig {
    PlaySoundModeType Type = PlaySoundModeType::Drift;
    std::string Title;
    std::vector<PlaySoundConfig> Configs;
};

// Written on the pages' scene objects; nothing reads it.
struct PlaySoundItemImageSizeConfig {
    PlaySoundModeType Type = PlaySoundModeType::Drift;
    float ScaleValue = 1.f;
};
