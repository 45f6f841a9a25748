/*
 * Reads the car catalogue from JSON and serves it by position or by type. Read takes the entries
 * in order and stops at the first failure; the cars already added stay in ListCars, so the list is
 * complete only when Read returns true. Lookups return pointers into that vector, which adding
 * cars would invalidate.
 */
#include "0_Game/Scripts/Configs/CarConfigCollection.h"

#include <optional>
#include <set>

const CarConfig* CarConfigCollection::GetItem(int index) const {
    if (index < 0 || index >= GetCount()) return nullptr;
    return &ListCars[static_cast<std::size_t>(index)];
}

const CarConfig* CarConfigCollection::GetConfig(CarType id) const {
    for (const auto& car : ListCars)
        if (car.id == id) return &car;
    return nullptr;
}

// Lists the horn and engine-start sounds only; the two plain clips are not sound assets. A sound
// used by several cars appears once for each.
std::vector<const engine::SoundAsset*> CarConfigCollection::SoundsUsed() const {
    std::vector<const engine::SoundAsset*> sounds;
    for (const auto& car : ListCars)
        for (const auto& sound : {car.HornSound, car.StartEngineSound})
            if (sound) sounds.push_back(sound.get());
    return sounds;
}

namespace {

// None is a valid name for ParseCarType but not for a catalogue entry, so the parser turns it into
// no value. The bound passed for numbers is None's own, 14, just past the last car, Lambor at 13.
bool ReadCarType(ConfigReader& reader, const ConfigReader::Json& car, CarType& out) {
    const auto parse = [](std::string_view name) {
        CarType type = CarType::None;
        return ParseCarType(name, type) && type != CarType::None ? std::optional<CarType>(type) : std::nullopt;
    };
    return reader.Enum(car, "id", out, static_cast<int>(CarType::None), parse, "not a car type");
}

// The info object must be there, but inside it only carName is required.
bool ReadInfo(ConfigReader& reader, const ConfigReader::Json& car, CarInfoConfig& info) {
    const ConfigReader::Json* json = reader.Member(car, "info");
    if (!json) return false;
    ConfigReader::Scope at(reader, "info");
    reader.String(*json, "carName", info.carName, true);
    reader.String(*json, "Manufacturer", info.Manufacturer);
    reader.String(*json, "Production", info.Production);
    reader.String(*json, "Class", info.Class);
    reader.String(*json, "Engine", info.Engine);
    return reader.Ok();
}

}  // namespace

bool CarConfigCollection::Read(ConfigReader& reader, const ConfigReader::Json& json) {
    const ConfigReader::Json* list = reader.Member(json, "ListCars");
    if (!list) return false;
    ConfigReader::Scope inList(reader, "ListCars");
    if (!list->is_array()) return reader.Fail("expected a list");
    std::set<CarType> seen;
    for (std::size_t i = 0; i < list->size() && reader.Ok(); ++i) {
        ConfigReader::Scope at(reader, i);
        const ConfigReader::Json& entry = (*list)[i];
        CarConfig car;
        if (!ReadCarType(reader, entry, car.id)) break;
        // The insert reports false for a type already seen, so the second listing fails, not the
        // first.
        if (!seen.insert(car.id).second) {
            ConfigReader::Scope atId(reader, "id");
            reader.Fail("this car is listed twice");
            break;
        }
        // The results from here on are ignored on purpose: the single Ok() before the push decides
        // whether the car is kept.
        ReadInfo(reader, entry, car.info);
        reader.Bool(entry, "isUnlocked", car.isUnlocked);
        reader.Bool(entry, "canChangeColor", car.canChangeColor);
        // A car is shown, built in the garage and driven: every reference those use is required.
        reader.Sprite(entry, "spriteCarReviewGarage", car.spriteCarReviewGarage, true);
        reader.Template(entry, "goModelCar", car.goModelCar, true);
        reader.Template(entry, "goSteering", car.goSteering, true);
        reader.Sound(entry, "HornSound", car.HornSound, true);
        reader.Sound(entry, "StartEngineSound", car.StartEngineSound, true);
        reader.Clip(entry, "soundStart", car.soundStart);
        reader.Clip(entry, "soundLoopStart", car.soundLoopStart);
        if (reader.Ok()) ListCars.push_back(std::move(car));
    }
    return reader.Ok();
}
