#include "2_Toolkit/Database/ConfigCatalogue.h"

#include <filesystem>

#include "0_Game/Scripts/Configs/AcceleratorConfigCollection.h"
#include "0_Game/Scripts/Configs/BackgroundConfigCollection.h"
#include "0_Game/Scripts/Configs/BikeConfigCollection.h"
#include "0_Game/Scripts/Configs/CarConfigCollection.h"
#include "0_Game/Scripts/Gameplay/Car/CarStatsConfig.h"
#include "2_Toolkit/Database/ConfigReader.h"
#include "_FrameWork_Kelvo/Notifications/NotificationConfig.h"
#include "engine/assets/asset_database.h"

template <class T>
engine::Result<std::shared_ptr<const T>> ConfigCatalogue::Parse(engine::Engine& engine, const std::string& file,
                                                                std::string_view text) {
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
    if (!collection->Read(reader, json)) return R::Failure(reader.Error());
    return R::Success(std::move(collection));
}

namespace {

template <class T>
bool LoadOne(engine::Engine& engine, std::vector<ConfigCollectionPtr>& out, std::string& error) {
    auto& assets = engine.Service<engine::AssetDatabase>();
    const std::string file = "config/" + std::string(T::kClassName) + ".json";
    if (!std::filesystem::exists(assets.Root() / file)) return true;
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

engine::Result<std::vector<ConfigCollectionPtr>> ConfigCatalogue::LoadAll(engine::Engine& engine) {
    std::vector<ConfigCollectionPtr> collections;
    std::string error;
    const bool ok = LoadOne<CarConfigCollection>(engine, collections, error) &&
                    LoadOne<CarStatsConfig>(engine, collections, error) &&
                    LoadOne<AcceleratorConfigCollection>(engine, collections, error) &&
                    LoadOne<BikeConfigCollection>(engine, collections, error) &&
                    LoadOne<BackgroundConfigCollection>(engine, collections, error) &&
                    LoadOne<NotificationConfig>(engine, collections, error);
    if (!ok) return engine::Result<std::vector<ConfigCollectionPtr>>::Failure(error);
    return engine::Result<std::vector<ConfigCollectionPtr>>::Success(std::move(collections));
}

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
