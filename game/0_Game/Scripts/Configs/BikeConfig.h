#pragma once

#include <memory>
#include <string>

#include "engine/assets/sprite.h"
#include "engine/audio/sound_asset.h"
#include "engine/core/engine.h"

// One bike of the catalogue: its shop and spec-sheet numbers, its ride template and its
// engine sounds. Read from the catalogue's data file; the game never writes it.
struct BikeConfig {
    int Id = 0;
    std::string BikeName;
    // STATS
    int Price = 0;
    int CylinderCapacity = 0;
    int FuelCapacity = 0;
    int Power = 0;
    float MaxSpeed = 0.f;
    float AccelerationValue = 0.f;  // speed gained per second of throttle
    // REFERENCES
    std::shared_ptr<const engine::Template> prefab;
    engine::SpritePtr Sprite;
    // SOUNDS
    engine::SoundAssetPtr UpSound;
    engine::SoundAssetPtr IdleSound;
    engine::SoundAssetPtr HighSound;
    engine::SoundAssetPtr DownSound;

    // Fuel burnt per second of throttle: a full tank lasts 15 s, whatever its size.
    float FuelConsumption() const { return static_cast<float>(FuelCapacity) / 15.f; }
};
