/*
 * Declares an in-memory attribution sink whose two lists can be read back and compared, as the
 * record types have equality.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/services/analytics/attribution_service.h"

namespace engine {

struct RecordedAttributionEvent {
    std::string name;
    AttributionValues values;

    // Values compare in order, so the same pairs in another order are not equal.
    friend bool operator==(const RecordedAttributionEvent&, const RecordedAttributionEvent&) = default;
};

// Keeps every attribution event and revenue report in memory.
class RecordingAttribution final : public AttributionService {
public:
    void SendEvent(std::string_view name, const AttributionValues& values) override;
    using AttributionService::SendEvent;
    void ReportAdRevenue(const AdRevenueReport& report) override;

    // Refers to the live list: a later SendEvent may reallocate it and invalidate element
    // references or iterators taken earlier.
    const std::vector<RecordedAttributionEvent>& Events() const { return events_; }
    const std::vector<AdRevenueReport>& RevenueReports() const { return reports_; }

private:
    std::vector<RecordedAttributionEvent> events_;
    std::vector<AdRevenueReport> reports_;
};

}  // namespace engine
