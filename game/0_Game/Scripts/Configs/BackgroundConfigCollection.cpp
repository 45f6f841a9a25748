/*
 * Loads the ride's backgrounds from JSON and finds one by id with a linear scan in file order. An
 * entry joins the list only once its id and picture have both been read.
 */
#include "0_Game/Scripts/Configs/BackgroundConfigCollection.h"

#include <set>

const BackgroundConfig* BackgroundConfigCollection::GetBackground(int backgroundId) const {
    for (const auto& background : Configs)
        if (background.Id == backgroundId) return &background;
    return nullptr;
}

bool BackgroundConfigCollection::Read(ConfigReader& reader, const ConfigReader::Json& json) {
    std::set<int> seen;
    const bool listed = reader.List(json, "Configs", [&](const ConfigReader::Json& entry) {
        BackgroundConfig background;
        if (!reader.DistinctId(entry, "Id", background.Id, seen) || !reader.Sprite(entry, "Sprite", background.Sprite, true))
            return false;
        Configs.push_back(std::move(background));
        return true;
    });
    if (!listed) return false;
    // Checked after the whole list, so the default may stand at any position in it.
    if (!seen.contains(kDefaultId)) {
        ConfigReader::Scope inList(reader, "Configs");
        return reader.Fail("no background with id 0 (the default)");
    }
    return true;
}
