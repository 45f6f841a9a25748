#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "0_Game/Scripts/Configs/BikeConfigCollection.h"
#include "0_Game/Scripts/Configs/CarConfigCollection.h"
#include "2_Toolkit/Database/ConfigManager.h"
#include "2_Toolkit/Database/DataManager.h"
#include "Scenes/OverlaysWorld.h"
#include "engine/platform/json_record.h"

namespace menus_test {

// A screen standing in for a mode screen the game does not hold yet, under that screen's key.
class StandInScreen : public GameScreen {
    VS_CLASS(StandInScreen)

public:
    std::string key;
    std::string Key() const override { return key; }
};

struct MenusOptions {
    std::string storedRecord;              // the saved record's JSON text; empty: none stored
    std::vector<std::string> standInKeys;  // mode screens to stand in
    bool shop = false;                     // the bike shop too, over a catalogue of these prices
    std::vector<int> bikePrices;
    std::shared_ptr<const CarConfigCollection> cars;  // the car list too, over this catalogue

    static MenusOptions Record(std::string record) {
        MenusOptions o;
        o.storedRecord = std::move(record);
        return o;
    }
};

// A catalogue of bikes "Bike 0".. with the given prices (ids 0 to n - 1).
inline std::shared_ptr<const BikeConfigCollection> Catalogue(const std::vector<int>& prices) {
    auto bikes = std::make_shared<BikeConfigCollection>();
    for (std::size_t i = 0; i < prices.size(); ++i) {
        BikeConfig bike;
        bike.Id = static_cast<int>(i);
        bike.BikeName = "Bike " + std::to_string(i);
        bike.Price = prices[i];
        bike.CylinderCapacity = 125 * static_cast<int>(i + 1);
        bikes->Configs.push_back(bike);
    }
    return bikes;
}

// The "Gameplay" menus and overlays, registered and started as the scene does, over a saved
// record (or none) in the preferences.
struct MenusWorld : overlays_test::OverlaysWorld {
    explicit MenusWorld(const MenusOptions& options = MenusOptions())
        : OverlaysWorld(ads_test::WorldOptions().Arrange([options](ads_test::World& w) {
              if (!options.storedRecord.empty()) w.prefs.SetString(DataManager::DATA_KEY, options.storedRecord);
          })) {}

    // Builds the menus over the overlays and starts the registry (intro and home shown).
    void Start(const MenusOptions& options = MenusOptions()) {
        {
            engine::Engine::BuildScope scope(engine);
            data = engine.CreateGameObject("DataManager")->AddComponent<DataManager>();
            GameScenes::ScreenList menus;
            GameScenes::BuildGameplayMenus(engine, menus);
            if (options.shop || options.cars) {
                auto* configs = engine.CreateGameObject("ConfigManager")->AddComponent<ConfigManager>();
                if (options.shop) configs->_configs.push_back(Catalogue(options.bikePrices));
                if (options.cars) configs->_configs.push_back(options.cars);
            }
            if (options.shop) GameScenes::BuildGameplayBikeShop(engine, menus);
            if (options.cars) GameScenes::BuildGameplayCarList(engine, menus);
            for (const std::string& key : options.standInKeys) {
                auto* s = engine.CreateGameObject(key)->AddComponent<StandInScreen>();
                s->key = key;
                menus.views.push_back(s);
            }
            engine.Destroy(&ui->gameObject());  // one registry per scene: the full one below
            ui = engine.CreateGameObject("UIManager")->AddComponent<UIManager>();
            ui->_views = menus.views;
            ui->_views.insert(ui->_views.end(), screens.views.begin(), screens.views.end());
            ui->_showOnStartViews = menus.showOnStart;
        }
        data->Init();
        Frames(2);
        engine::Vibrator::Instance().ClearRecord();
        log.Clear();
    }

    // The record as stored on disk now.
    GameData Stored() const {
        auto record = engine::FromJson<GameData>(prefs.GetString(DataManager::DATA_KEY, ""));
        EXPECT_TRUE(record.IsOk());
        return record.IsOk() ? record.Value() : GameData{};
    }

    DataManager* data = nullptr;
};

}  // namespace menus_test
