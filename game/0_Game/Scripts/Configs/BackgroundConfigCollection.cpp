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
        if (!reader.DistinctId(entry, "Id", background.Id, seen) || !reader.Member(entry, "Sprite")) return false;
        reader.Sprite(entry, "Sprite", background.Sprite);
        if (reader.Ok() && !background.Sprite) {
            ConfigReader::Scope atSprite(reader, "Sprite");
            return reader.Fail("expected a picture");
        }
        if (reader.Ok()) Configs.push_back(std::move(background));
        return reader.Ok();
    });
    if (!listed) return false;
    if (!seen.contains(kDefaultId)) {
        ConfigReader::Scope inList(reader, "Configs");
        return reader.Fail("no background with id 0 (the default)");
    }
    return true;
}
