/*
 * Declares an attribution service that writes through a JsonLinesFile it owns, so the path is
 * fixed at construction and that file's locking and failure logging cover both kinds of record.
 */
#pragma once

#include <filesystem>

#include "engine/services/analytics/attribution_service.h"
#include "engine/services/analytics/json_lines_file.h"

namespace engine {

// The local attribution sink: one JSON line per event or revenue report,
//   {"time":"...Z","event":"af_x","values":[{"name":"k","value":"v"}]}
//   {"time":"...Z","ad_revenue":{"monetization_network":...,"parameters":[...]}}
class JsonLinesAttribution final : public AttributionService {
public:
    static constexpr std::string_view kFileKey = "attribution.file";

    explicit JsonLinesAttribution(std::filesystem::path file) : file_(std::move(file)) {}

    // Declaring this override hides the base's one-argument SendEvent, which the using-declaration
    // after it brings back.
    void SendEvent(std::string_view name, const AttributionValues& values) override;
    using AttributionService::SendEvent;
    void ReportAdRevenue(const AdRevenueReport& report) override;

    const std::filesystem::path& Path() const { return file_.Path(); }

private:
    JsonLinesFile file_;
};

}  // namespace engine
