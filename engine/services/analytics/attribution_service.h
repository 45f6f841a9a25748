#pragma once

#include "engine/services/installable_service.h"
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Engine;

using AttributionValues = std::vector<std::pair<std::string, std::string>>;

// An ad-revenue report for the attribution service.
struct AdRevenueReport {
    std::string monetizationNetwork;
    std::string mediationNetwork;
    double revenue = 0.0;
    std::string currency;
    AttributionValues additionalParameters;  // in order

    friend bool operator==(const AdRevenueReport&, const AdRevenueReport&) = default;
};

// The attribution service: named events with string values, and ad-revenue reports.
// Main thread only. A refused event (empty name) or a failing sink may throw.
class AttributionService : public InstallableService<AttributionService> {
public:
    virtual ~AttributionService() = default;

    virtual void SendEvent(std::string_view name, const AttributionValues& values) = 0;
    void SendEvent(std::string_view name) { SendEvent(name, AttributionValues{}); }
    virtual void ReportAdRevenue(const AdRevenueReport& report) = 0;

    // The form used until another is installed: a JSON-lines file in the data folder when
    // "attribution.file" names one in the settings, else a recording.
    static std::unique_ptr<AttributionService> MakeDefault(Engine& engine);
};

}  // namespace engine
