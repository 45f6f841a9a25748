#include "0_Game/Scripts/Gameplay/Car/CarStatsConfig.h"

#include <cmath>

namespace {

bool ReadNumber(ConfigReader& reader, const ConfigReader::Json& json, std::string_view key, float& out,
                bool zeroAllowed) {
    const ConfigReader::Json* value = reader.Member(json, key);
    if (!value) return false;
    ConfigReader::Scope at(reader, key);
    if (!value->is_number()) return reader.Fail("expected a number");
    const double number = value->get<double>();
    if (!std::isfinite(number) || number > CarStatsConfig::kLimit || number < 0.0 || (!zeroAllowed && number == 0.0))
        return reader.Fail(zeroAllowed ? "expected a number from 0 to 1000000" : "expected a number above 0, at most 1000000");
    out = static_cast<float>(number);
    return true;
}

}  // namespace

bool CarStatsConfig::Read(ConfigReader& reader, const ConfigReader::Json& json) {
    if (!json.is_object()) return reader.Fail("expected an object");
    ReadNumber(reader, json, "BaseFuelCapacity", BaseFuelCapacity, false);
    ReadNumber(reader, json, "BaseAccelerateRate", BaseAccelerateRate, false);
    ReadNumber(reader, json, "BaseMaxSpeed", BaseMaxSpeed, false);
    ReadNumber(reader, json, "BaseFuelConsumption", BaseFuelConsumption, true);
    return reader.Ok();
}
