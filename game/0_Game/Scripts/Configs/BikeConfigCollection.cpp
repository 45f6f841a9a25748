/*
 * Turns the catalogue's JSON into bikes and answers lookups over them. Read handles one entry at a
 * time through the helpers below, which share the reader and its failure state, and adds a bike
 * only when all of them succeed. A last pass then checks the ids as a set, which no single entry
 * could show.
 */
#include "0_Game/Scripts/Configs/BikeConfigCollection.h"

#include <set>
#include <string>

#include "0_Game/Scripts/Gameplay/Bike/BikeController.h"

const BikeConfig* BikeConfigCollection::GetBike(int bikeId) const {
    for (const auto& bike : Configs)
        if (bike.Id == bikeId) return &bike;
    return nullptr;
}

// Empty slots are skipped, and a sound shared by two bikes is listed twice. The pointers are
// borrowed, so they hold only while something still owns the assets.
std::vector<const engine::SoundAsset*> BikeConfigCollection::SoundsUsed() const {
    std::vector<const engine::SoundAsset*> sounds;
    // The inner braces copy the shared pointers for the loop; the raw pointers outlive those
    // copies because the bike keeps its own references.
    for (const auto& bike : Configs)
        for (const auto& sound : {bike.UpSound, bike.IdleSound, bike.HighSound, bike.DownSound})
            if (sound) sounds.push_back(sound.get());
    return sounds;
}

namespace {

// Returns false at once when the reader has already failed, so a number that was never read is not
// reported as out of range.
bool AtLeast(ConfigReader& reader, std::string_view key, double value, double minimum) {
    if (!reader.Ok() || value >= minimum) return reader.Ok();
    ConfigReader::Scope at(reader, key);
    return reader.Fail("must be 0 or more");
}

// Zero itself fails here, unlike in AtLeast, and so does NaN, since it compares false.
bool AboveZero(ConfigReader& reader, std::string_view key, double value) {
    if (!reader.Ok() || value > 0.0) return reader.Ok();
    ConfigReader::Scope at(reader, key);
    return reader.Fail("must be above 0");
}

bool ReadNumbers(ConfigReader& reader, const ConfigReader::Json& entry, BikeConfig& bike) {
    // The six reads go unchecked one by one: the range checks below and the final Ok() see a
    // failure from any of them.
    reader.Int(entry, "Price", bike.Price, true);
    reader.Int(entry, "CylinderCapacity", bike.CylinderCapacity, true);
    reader.Int(entry, "FuelCapacity", bike.FuelCapacity, true);
    reader.Int(entry, "Power", bike.Power, true);
    reader.Float(entry, "MaxSpeed", bike.MaxSpeed, true);
    reader.Float(entry, "AccelerationValue", bike.AccelerationValue, true);
    AtLeast(reader, "Price", bike.Price, 0);
    AtLeast(reader, "CylinderCapacity", bike.CylinderCapacity, 0);
    // FuelConsumption divides this by 15, so a tank of 30 burns 2 per second, while a tank of 0
    // would burn nothing.
    AboveZero(reader, "FuelCapacity", bike.FuelCapacity);
    AtLeast(reader, "Power", bike.Power, 0);
    AboveZero(reader, "MaxSpeed", bike.MaxSpeed);
    AboveZero(reader, "AccelerationValue", bike.AccelerationValue);
    return reader.Ok();
}

bool ReadTemplate(ConfigReader& reader, const ConfigReader::Json& entry, BikeConfig& bike) {
    if (!reader.Template(entry, "prefab", bike.prefab, true)) return false;
    ConfigReader::Scope at(reader, "prefab");
    // The check dereferences the template, so it must follow the required read above. An empty
    // text means no problem was found.
    const std::string problem = BikeController::CheckTemplate(reader.Engine(), *bike.prefab);
    return problem.empty() || reader.Fail(problem);
}

bool ReadSounds(ConfigReader& reader, const ConfigReader::Json& entry, BikeConfig& bike) {
    // Sound is called without the required flag, so the key is looked up first; a null sound or
    // one without clips is caught after the read.
    if (!reader.Member(entry, "UpSound")) return false;
    reader.Sound(entry, "UpSound", bike.UpSound);
    if (reader.Ok() && (!bike.UpSound || bike.UpSound->clips.empty())) {
        ConfigReader::Scope at(reader, "UpSound");
        return reader.Fail("the up sound needs at least one clip");
    }
    reader.Sound(entry, "IdleSound", bike.IdleSound);
    reader.Sound(entry, "HighSound", bike.HighSound);
    reader.Sound(entry, "DownSound", bike.DownSound);
    return reader.Ok();
}

}  // namespace

bool BikeConfigCollection::Read(ConfigReader& reader, const ConfigReader::Json& json) {
    std::set<int> seen;
    const bool listed = reader.List(json, "Configs", [&](const ConfigReader::Json& entry) {
        BikeConfig bike;
        if (!reader.DistinctId(entry, "Id", bike.Id, seen)) return false;
        // The name's result needs no test of its own, because ReadNumbers ends in Ok(), which
        // covers it too.
        reader.String(entry, "BikeName", bike.BikeName, true);
        if (!ReadNumbers(reader, entry, bike) || !reader.Sprite(entry, "Sprite", bike.Sprite, true)) return false;
        if (!ReadTemplate(reader, entry, bike) || !ReadSounds(reader, entry, bike)) return false;
        Configs.push_back(std::move(bike));
        return true;
    });
    if (!listed) return false;
    // The shop places each bike's row by its id, so the ids must be 0 to n - 1.
    const int count = static_cast<int>(Configs.size());
    // The ids are already distinct, so n of them inside 0 to n - 1 must use each number once, in
    // any order. With three bikes, 2, 0, 1 passes, while 0, 1, 3 fails at index 2 because 3 is not
    // below 3.
    for (int i = 0; i < count; ++i) {
        if (Configs[static_cast<std::size_t>(i)].Id >= 0 && Configs[static_cast<std::size_t>(i)].Id < count) continue;
        ConfigReader::Scope inList(reader, "Configs");
        ConfigReader::Scope at(reader, static_cast<std::size_t>(i));
        ConfigReader::Scope atId(reader, "Id");
        return reader.Fail("the bike ids must run from 0 to " + std::to_string(count - 1) + ", one per bike");
    }
    return true;
}
