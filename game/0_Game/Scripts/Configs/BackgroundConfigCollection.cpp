#include "0_Game/Scripts/Configs/BackgroundConfigCollection.h"

#include <set>

const BackgroundConfig* BackgroundConfigCollection::GetBackground(int backgroundId) const {
    for (const auto& background : Configs)
        if (background.Id == backgroundId) return &background;
    return nullptr;
}

bool BackgroundConfigCollection::Read(ConfigReader& reader, const ConfigReader::Json& json) {
    const ConfigReader::Json* list = reader.Member(json, "Configs");
    if (!list) return false;
    ConfigReader::Scope inList(reader, "Configs");
    if (!list->is_array()) return reader.Fail("expected a list");
    std::set<int> seen;
    for (std::size_t i = 0; i < list->size() && reader.Ok(); ++i) {
        ConfigReader::Scope at(reader, i);
        const ConfigReader::Json& entry = (*list)[i];
        BackgroundConfig background;
        if (!reader.Int(entry, "Id", background.Id, true)) break;
        if (!seen.insert(background.Id).second) {
            ConfigReader::Scope atId(reader, "Id");
            reader.Fail("this id is listed twice");
            break;
        }
        if (!reader.Member(entry, "Sprite")) break;
        reader.Sprite(entry, "Sprite", background.Sprite);
        if (reader.Ok() && !background.Sprite) {
            ConfigReader::Scope atSprite(reader, "Sprite");
            reader.Fail("expected a picture");
        }
        if (reader.Ok()) Configs.push_back(std::move(background));
    }
    if (reader.Ok() && !seen.contains(kDefaultId)) reader.Fail("no background with id 0 (the default)");
    return reader.Ok();
}
