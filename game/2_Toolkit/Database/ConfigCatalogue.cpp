/*
 * Loads each configuration collection from its JSON file into one list. LoadAll runs LoadOne per
 * class, which checks that the file exists, has the asset database load the JSON and passes it to
 * Read; Read fills a new collection through a ConfigReader. Parse reaches the same Read from text
 * in memory, without the file steps. Once all the collections are in, a last check compares their
 * sounds, since it needs the whole list.
 */
#include "2_Toolkit/Database/ConfigCatalogue.h"

#include <filesystem>
#include <set>

#include "0_Game/Scripts/Configs/AcceleratorConfigCollection.h"
#include "0_Game/Scripts/Configs/BackgroundConfigCollection.h"
#include "0_Game/Scripts/Configs/BikeConfigCollection.h"
#include "0_Game/Scripts/Configs/CarConfigCollection.h"
#include "0_Game/Scripts/Gameplay/Car/CarStatsConfig.h"
#include "0_Game/Scripts/Configs/PlaySoundConfigCollection.h"
#include "2_Toolkit/Database/ConfigReader.h"
#include "_FrameWork_Kelvo/Notifications/NotificationConfig.h"
#include "engine/assets/asset_database.h"
#include "engine/audio/audio_manager.h"

template <class T>
engine::Result<std::shared_ptr<const T>> ConfigCatalogue::Parse(engine::Engine& engine, const std::string& file,
                                                                std::string_view text) {
    // The false argument turns exceptions off: malformed text gives a discarded value, which
    // becomes an ordinary failure below.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) return engine::Result<std::shared_ptr<const T>>::Failure(file + ": not JSON");
    return Read<T>(engine, file, json);
}

template <class T>
engine::Result<std::shared_ptr<const T>> ConfigCatalogue::Read(engine::Engine& engine, const std::string& file,
                                                               const nlohmann::json& json) {
    using R = engine::Result<std::shared_ptr<const T>>;
    ConfigReader reader(engine, file);
    auto collection = std::make_shared<T>();
    // The collection is handed out only after a complete read; on failure the half-filled object
    // is dropped and the reader's first error is passed on.
    if (!collection->Read(reader, json)) return R::Failure(reader.Error());
    return R::Success(std::move(collection));
}

namespace {

// Whether a catalogue's file must ship: only what nothing in the game reads may be left out.
enum class Need { Required, Optional };

template <class T>
bool LoadOne(engine::Engine& engine, std::vector<ConfigCollectionPtr>& out, std::string& error,
             Need need = Need::Required) {
    auto& assets = engine.Service<engine::AssetDatabase>();
    // The class name decides the file name, so CarStatsConfig is read from
    // config/CarStatsConfig.json; renaming the class means renaming its file.
    const std::string file = "config/" + std::string(T::kClassName) + ".json";
    // The error_code overload does not throw: a path that cannot be examined counts as missing.
    if (std::error_code ec; !std::filesystem::exists(assets.Root() / file, ec)) {
        // Success without adding an entry, so the list holds no null for an absent optional file
        // and may be shorter than the number of classes.
        if (need == Need::Optional) return true;
        error = file + ": missing from " + assets.Root().string();
        return false;
    }
    auto json = assets.LoadJson(file);
    if (!json) {
        error = json.Error();
        return false;
    }
    auto parsed = ConfigCatalogue::Read<T>(engine, file, json.Value());
    if (!parsed) {
        error = parsed.Error();
        return false;
    }
    out.push_back(parsed.Value());
    return true;
}

}  // namespace

std::string ConfigCatalogue::CheckBoardSoundsOwnTheirFiles(engine::Engine& engine, const std::vector<ConfigCollectionPtr>& collections) {
    // Sounds are compared by address, not by name: two entries clash when they point to the same
    // asset object.
    std::set<const engine::SoundAsset*> elsewhere;
    for (const auto& asset : engine.Service<engine::AudioManager>().LibraryAssets()) elsewhere.insert(asset.get());
    const PlaySoundConfigCollection* board = nullptr;
    for (const auto& collection : collections) {
        if (auto* found = dynamic_cast<const PlaySoundConfigCollection*>(collection.get())) {
            board = found;
            // The board's own sounds stay out of the set, otherwise each of them would be found
            // there and reported as a clash with itself.
            continue;
        }
        for (const auto* sound : collection->SoundsUsed()) elsewhere.insert(sound);
    }
    if (!board) return {};
    for (std::size_t i = 0; i < board->Configs.size(); ++i) {
        const auto& sounds = board->Configs[i].Configs;
        for (std::size_t j = 0; j < sounds.size(); ++j) {
            if (!elsewhere.contains(sounds[j].Sound.get())) continue;
            // The place is written as ConfigReader writes it: the second sound of the first group
            // is reported as Configs[0].Configs[1].Sound.
            return "config/" + std::string(PlaySoundConfigCollection::kClassName) + ".json: Configs[" +
                   std::to_string(i) + "].Configs[" + std::to_string(j) + "].Sound: \"" + sounds[j].Sound->name +
                   "\" is also played elsewhere; a board sound needs a file of its own";
        }
    }
    return {};
}

engine::Result<std::vector<ConfigCollectionPtr>> ConfigCatalogue::LoadAll(engine::Engine& engine) {
    std::vector<ConfigCollectionPtr> collections;
    std::string error;
    // The && chain stops at the first failure, so error keeps that file's message and later files
    // are not read.
    const bool ok = LoadOne<CarConfigCollection>(engine, collections, error) &&
                    LoadOne<CarStatsConfig>(engine, collections, error) &&
                    LoadOne<AcceleratorConfigCollection>(engine, collections, error, Need::Optional) &&
                    LoadOne<BikeConfigCollection>(engine, collections, error) &&
                    LoadOne<BackgroundConfigCollection>(engine, collections, error) &&
                    LoadOne<NotificationConfig>(engine, collections, error) &&
                    LoadOne<PlaySoundConfigCollection>(engine, collections, error);
    if (ok) error = CheckBoardSoundsOwnTheirFiles(engine, collections);
    // Two kinds of failure meet here: a file that did not load, or a shared sound found after all
    // loaded. Either way the caller gets the error and no partial list.
    if (!ok || !error.empty()) return engine::Result<std::vector<ConfigCollectionPtr>>::Failure(error);
    return engine::Result<std::vector<ConfigCollectionPtr>>::Success(std::move(collections));
}

// Parse is defined in this source file, so other files can link only to the instantiations listed
// here; a new collection class that is parsed elsewhere needs its own entry.
template engine::Result<std::shared_ptr<const CarConfigCollection>> ConfigCatalogue::Parse<CarConfigCollection>(
    engine::Engine&, const std::string&, std::string_view);
template engine::Result<std::shared_ptr<const AcceleratorConfigCollection>>
ConfigCatalogue::Parse<AcceleratorConfigCollection>(engine::Engine&, const std::string&, std::string_view);
template engine::Result<std::shared_ptr<const BikeConfigCollection>> ConfigCatalogue::Parse<BikeConfigCollection>(
    engine::Engine&, const std::string&, std::string_view);
template engine::Result<std::shared_ptr<const BackgroundConfigCollection>>
ConfigCatalogue::Parse<BackgroundConfigCollection>(engine::Engine&, const std::string&, std::string_view);
template engine::Result<std::shared_ptr<const NotificationConfig>> ConfigCatalogue::Parse<NotificationConfig>(
    engine::Engine&, const std::string&, std::string_view);
template engine::Result<std::shared_ptr<const CarStatsConfig>> ConfigCatalogue::Parse<CarStatsConfig>(
    engine::Engine&, const std::string&, std::string_view);
template engine::Result<std::shared_ptr<const PlaySoundConfigCollection>>
ConfigCatalogue::Parse<PlaySoundConfigCollection>(engine::Engine&, const std::string&, std::string_view);
