/*
 * Reads the sound board, a list of categories each holding its own list of sounds, and looks
 * categories up by type. Reading nests the same way: Read calls ReadMode for a category, which
 * calls ReadSound for each sound. A failure at any depth ends the loops above it through the
 * reader's shared state, and the unfinished category is dropped.
 */
#include "0_Game/Scripts/Configs/PlaySoundConfigCollection.h"

#include <set>

const PlaySoundModeConfig* PlaySoundConfigCollection::GetModeConfig(PlaySoundModeType type) const {
    for (const auto& mode : Configs)
        if (mode.Type == type) return &mode;
    return nullptr;
}

// Null means the category is not listed; a category listed without sounds gives a pointer to an
// empty vector.
const std::vector<PlaySoundConfig>* PlaySoundConfigCollection::GetConfigsList(PlaySoundModeType type) const {
    const PlaySoundModeConfig* mode = GetModeConfig(type);
    return mode ? &mode->Configs : nullptr;
}

// No null test is needed for configs filled by Read, since ReadSound requires the sound. Code that
// fills Configs another way must keep to that.
std::vector<const engine::SoundAsset*> PlaySoundConfigCollection::SoundsUsed() const {
    std::vector<const engine::SoundAsset*> sounds;
    for (const auto& mode : Configs)
        for (const auto& sound : mode.Configs) sounds.push_back(sound.Sound.get());
    return sounds;
}

namespace {

// Categories may be given by name or by a number, with the category count as the bound for
// numbers.
bool ReadType(ConfigReader& reader, const ConfigReader::Json& entry, PlaySoundModeType& out) {
    return reader.Enum(entry, "Type", out, kPlaySoundModeTypeCount, ParsePlaySoundModeType, "not a sound category");
}

bool ReadSound(ConfigReader& reader, const ConfigReader::Json& entry, PlaySoundConfig& sound) {
    reader.Int(entry, "Id", sound.Id, true);
    reader.String(entry, "BikeName", sound.BikeName, true);
    if (!reader.Sprite(entry, "Sprite", sound.Sprite, true) || !reader.Sound(entry, "Sound", sound.Sound, true))
        return false;
    ConfigReader::Scope at(reader, "Sound");
    // The empty list is tested before the length is asked for. Writing the length test as not
    // above 0 refuses a NaN as well as a zero length.
    if (sound.Sound->clips.empty() || !(sound.Sound->FirstClipLength() > 0.f))
        return reader.Fail("the sound has no clip to play");
    if (sound.Sound->loopMode != engine::SoundLoopMode::Once)
        return reader.Fail("a board sound must play once; the player page loops it");
    return true;
}

bool ReadMode(ConfigReader& reader, const ConfigReader::Json& entry, PlaySoundModeConfig& mode) {
    if (!ReadType(reader, entry, mode.Type)) return false;
    reader.String(entry, "Title", mode.Title, true);
    const ConfigReader::Json* list = reader.Member(entry, "Configs");
    if (!list) return false;
    ConfigReader::Scope inList(reader, "Configs");
    if (!list->is_array()) return reader.Fail("expected a list");
    // The set is made anew for each category, so id 1 may appear in both Drift and Horn but not
    // twice in Drift.
    std::set<int> ids;
    for (std::size_t i = 0; i < list->size() && reader.Ok(); ++i) {
        ConfigReader::Scope at(reader, i);
        PlaySoundConfig sound;
        if (!ReadSound(reader, (*list)[i], sound)) break;
        if (!ids.insert(sound.Id).second) {
            ConfigReader::Scope atId(reader, "Id");
            reader.Fail("this id is listed twice in the category");
            break;
        }
        mode.Configs.push_back(std::move(sound));
    }
    return reader.Ok();
}

}  // namespace

bool PlaySoundConfigCollection::Read(ConfigReader& reader, const ConfigReader::Json& json) {
    const ConfigReader::Json* list = reader.Member(json, "Configs");
    if (!list) return false;
    ConfigReader::Scope inList(reader, "Configs");
    if (!list->is_array()) return reader.Fail("expected a list");
    std::set<PlaySoundModeType> seen;
    for (std::size_t i = 0; i < list->size() && reader.Ok(); ++i) {
        ConfigReader::Scope at(reader, i);
        PlaySoundModeConfig mode;
        if (!ReadMode(reader, (*list)[i], mode)) break;
        // The type is compared only after the whole category has been read, so an error inside a
        // repeated category is reported before the repetition.
        if (!seen.insert(mode.Type).second) {
            ConfigReader::Scope atType(reader, "Type");
            reader.Fail("this category is listed twice");
            break;
        }
        Configs.push_back(std::move(mode));
    }
    return reader.Ok();
}
