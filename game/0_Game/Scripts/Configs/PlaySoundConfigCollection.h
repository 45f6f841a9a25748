#pragma once

#include <vector>

#include "0_Game/Scripts/Configs/PlaySoundConfig.h"
#include "2_Toolkit/Database/ConfigCollection.h"
#include "2_Toolkit/Database/ConfigReader.h"

// The sound board: its categories in the order of the category page.
class PlaySoundConfigCollection : public ConfigCollection {
    VS_CONFIG_COLLECTION(PlaySoundConfigCollection)

public:
    std::vector<PlaySoundModeConfig> Configs;

    // The first category of that type, or null.
    const PlaySoundModeConfig* GetModeConfig(PlaySoundModeType type) const;
    // That category's sounds, or null.
    const std::vector<PlaySoundConfig>* GetConfigsList(PlaySoundModeType type) const;

    std::vector<const engine::SoundAsset*> SoundsUsed() const override;

    // Every category is listed once, with a title key; every sound has an id unique in its
    // category, a name, a picture and a sound that has a clip and does not loop by itself
    // (the player page decides looping, on the shared asset).
    bool Read(ConfigReader& reader, const ConfigReader::Json& json);
};
