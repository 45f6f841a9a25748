// The bike ride in a scripted run: the `ride` section of the dump, and the developer command
// that starts a ride (the bike shop's play button does it in the game).
#include <charconv>

#include "0_Game/Scripts/Configs/BikeConfigCollection.h"
#include "0_Game/Scripts/Gameplay/Bike/BikeController.h"
#include "0_Game/Scripts/Gameplay/BikeSimulatorGameplayController.h"
#include "2_Toolkit/Database/ConfigManager.h"
#include "engine/scripting/dump_sections.h"
#include "engine/scripting/script_commands.h"

namespace {

// Written only while a bike is being ridden.
void WriteRide(engine::Engine& e, nlohmann::ordered_json& out) {
    const auto* rides = e.FindObjectOfType<BikeSimulatorGameplayController>();
    const BikeController* bike = rides ? rides->CurrentBike() : nullptr;
    const BikeConfig* config = bike ? bike->Config() : nullptr;
    if (!config) return;
    out["bike"] = config->Id;
    out["state"] = std::string(BikeStateName(bike->CurrentState()));
    out["speed"] = bike->CurrentSpeed;
    out["fuel"] = bike->CurrentFuel;
    out["earnings"] = rides->SessionMoneyGet();
}

bool Ride(engine::ScriptContext& context, const std::vector<std::string>& w, std::string& error) {
    if (w.size() != 2) return false;
    int id = 0;
    const char* end = w[1].data() + w[1].size();
    if (const auto [at, problem] = std::from_chars(w[1].data(), end, id); problem != std::errc{} || at != end)
        return false;
    engine::Engine& e = context.engine();
    auto* rides = e.FindObjectOfType<BikeSimulatorGameplayController>();
    const auto* configs = e.FindObjectOfType<ConfigManager>();
    if (!rides || !configs) {
        error = "a ride starts only in the game scene";
        return false;
    }
    const auto bikes = configs->GetConfig<BikeConfigCollection>();
    if (!bikes || !bikes->GetBike(id)) {
        error = "no bike with id " + w[1];
        return false;
    }
    rides->PlayBike(id);
    return true;
}

}  // namespace

VS_DUMP_SECTION("ride", &WriteRide);
VS_SCRIPT_COMMAND({"ride", {"ride BIKE_ID"}, "developer command: starts a ride on that bike in the game scene, as the bike shop's play button does", false, &Ride});
