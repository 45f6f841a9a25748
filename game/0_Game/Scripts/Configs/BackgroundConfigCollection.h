#pragma once

#include <vector>

#include "0_Game/Scripts/Configs/BackgroundConfig.h"
#include "2_Toolkit/Database/ConfigCollection.h"
#include "2_Toolkit/Database/ConfigReader.h"

// The ride's backgrounds, in the chooser's order.
class BackgroundConfigCollection : public ConfigCollection {
    VS_CONFIG_COLLECTION(BackgroundConfigCollection)

public:
    // A new record and a stale saved id both fall back to this one, so it must exist.
    static constexpr int kDefaultId = 0;

    std::vector<BackgroundConfig> Configs;

    // The first background with that id, or null.
    const BackgroundConfig* GetBackground(int backgroundId) const;

    // Reads the list: distinct ids, each with a picture, one of them kDefaultId.
    bool Read(ConfigReader& reader, const ConfigReader::Json& json);
};
