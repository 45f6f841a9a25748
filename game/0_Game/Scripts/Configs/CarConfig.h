/*
 * Holds one car's type, texts, switches and shared assets, as CarConfigCollection::Read fills them
 * in.
 */
#pragma once

#include <memory>

#include "0_Game/Scripts/Configs/CarInfoConfig.h"
#include "0_Game/Scripts/Configs/CarType.h"
#include "engine/assets/sprite.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/sound_asset.h"
#include "engine/core/engine.h"

// One car of the catalogue.
struct CarConfig {
    // The default is a real car, so an unfilled config cannot be told from a Bolide by its id.
    CarType id = CarType::Bolide;
    CarInfoConfig info;
    bool isUnlocked = false;
    bool canChangeColor = true;
    engine::SpritePtr spriteCarReviewGarage;
    std::shared_ptr<const engine::Template> goModelCar;
    std::shared_ptr<const engine::Template> goSteering;
    engine::SoundAssetPtr HornSound;
    engine::SoundAssetPtr StartEngineSound;
    // These two clips are read as optional, unlike the assets above.
    std::shared_ptr<const engine::AudioClip> soundStart;
    std::shared_ptr<const engine::AudioClip> soundLoopStart;
};
