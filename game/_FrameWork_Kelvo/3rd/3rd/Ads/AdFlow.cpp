/*
 * Keeps an ad flow moving whatever its callbacks do. Game continuations and outside reports run
 * behind catch blocks, load retries get a capped exponential delay, and a paid impression becomes
 * a set of analytics events followed by one attribution report. Counted wraps a continuation in a
 * shared ticket, whose runs and final destruction update one program-wide tally that Tally exposes
 * for reading.
 */
#include "_FrameWork_Kelvo/3rd/3rd/Ads/AdFlow.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <memory>
#include <utility>

#include "engine/platform/format.h"
#include "engine/platform/log.h"
#include "engine/services/analytics/analytics_service.h"
#include "engine/services/analytics/attribution_service.h"

namespace AdFlow {

namespace {

constexpr std::string_view kCurrency = "USD";

}  // namespace

void RunGuarded(const std::function<void()>& action) {
    if (!action) return;
    try {
        action();
    } catch (const std::exception& e) {
        engine::Log::Exception(e);
    } catch (...) {
        engine::Log::Exception("An ad continuation threw an unknown exception");
    }
}

void RunReport(std::string_view what, const std::function<void()>& report) {
    try {
        report();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string(what) + " failed: " + e.what());
    }
}

void Increment(std::int32_t& counter) {
    if (counter < std::numeric_limits<std::int32_t>::max()) ++counter;
}

float RetryDelaySeconds(double failures, int maxExponent) {
    // The clamp comes before the power, so a huge count cannot overflow the result: with
    // maxExponent 6, 3 failures give 8 seconds and 50 failures give 64.
    return static_cast<float>(std::exp2(std::clamp(failures, 0.0, static_cast<double>(maxExponent))));
}

namespace {

// Whole-program counts, never reset: a restart's dropped continuations are part of them.
GateTally gateTally;

// Shared by every copy of one counted continuation.
struct GateTicket {
    std::function<void()> action;
    std::uint64_t runs = 0;
    // Runs when the last copy of the wrapper is gone, so destroying one copy while another still
    // exists is not a drop.
    ~GateTicket() {
        if (runs == 0) ++gateTally.dropped;
    }
};

}  // namespace

const GateTally& Tally() { return gateTally; }

std::function<void()> Counted(std::function<void()> continuation) {
    ++gateTally.passed;
    // A std::function may be copied freely; the shared ticket gives all copies one run count.
    auto ticket = std::make_shared<GateTicket>();
    ticket->action = std::move(continuation);
    return [ticket] {
        // Both counts move before the action runs, so an action that throws still counts as run,
        // and one that calls itself again counts as a repeat.
        ++(ticket->runs == 0 ? gateTally.ran : gateTally.ranAgain);
        ++ticket->runs;
        if (ticket->action) ticket->action();
    };
}

void ReportRevenue(const AdRevenue& revenue) {
    const std::vector<engine::AnalyticsParameter> parameters{
        {"ad_platform", revenue.analyticsPlatform}, {"ad_source", revenue.source},
        {"ad_unit_name", revenue.unitName},         {"ad_format", revenue.format},
        {"value", revenue.value},                   {"currency", kCurrency},
    };
    engine::AnalyticsService& analytics = engine::AnalyticsService::Current();
    for (const std::string_view event : revenue.analyticsEvents) analytics.LogEvent(event, parameters);
    engine::AdRevenueReport report;
    report.monetizationNetwork = revenue.source;
    report.mediationNetwork = revenue.mediationNetwork;
    report.revenue = revenue.value;
    report.currency = std::string(kCurrency);
    report.additionalParameters = {
        {"ad_platform", revenue.attributionPlatform},
        {"ad_source", revenue.source},
        {"ad_unit_name", revenue.unitName},
        {"ad_format", revenue.format},
        {"placement", revenue.placement},
        {"value", engine::FormatDouble(revenue.value)},
        {"currency", std::string(kCurrency)},
    };
    engine::AttributionService::Current().ReportAdRevenue(report);
}

}  // namespace AdFlow
