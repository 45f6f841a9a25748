/*
 * Reads the four base car numbers from JSON, passing each through one range check that reports
 * failures to the reader.
 */
#include "0_Game/Scripts/Gameplay/Car/CarStatsConfig.h"

namespace {

bool ReadNumber(ConfigReader& reader, const ConfigReader::Json& json, std::string_view key, float& out,
                bool zeroAllowed) {
    float value = 0.f;
    if (!reader.Float(json, key, value, true)) return false;
    // Zero is the only value the flag decides: 0 passes for the consumption but fails for the
    // capacity, and -1 fails for both.
    if (value > CarStatsConfig::kLimit || value < 0.f || (!zeroAllowed && value == 0.f)) {
        ConfigReader::Scope at(reader, key);
        return reader.Fail(zeroAllowed ? "expected a number from 0 to 1000000" : "expected a number above 0, at most 1000000");
    }
    // Written only after every check, so a rejected field keeps its previous value.
    out = value;
    return true;
}

}  // namespace

bool CarStatsConfig::Read(ConfigReader& reader, const ConfigReader::Json& json) {
    if (!json.is_object()) return reader.Fail("expected an object");
    ReadNumber(reader, json, "BaseFuelCapacity", BaseFuelCapacity, false);
    ReadNumber(reader, json, "BaseAccelerateRate", BaseAccelerateRate, false);
    ReadNumber(reader, json, "BaseMaxSpeed", BaseMaxSpeed, false);
    ReadNumber(reader, json, "BaseFuelConsumption", BaseFuelConsumption, true);
    // The single results are not tested above, so one bad field does not stop the others from
    // being read; the reader's state decides the outcome.
    return reader.Ok();
}
