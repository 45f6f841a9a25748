#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Small steps the ad managers share.
namespace AdFlow {

// Runs a continuation already taken out of its slot. An error is logged and goes no
// further, so what follows it (pacing, the next load, reports) still happens.
void RunGuarded(const std::function<void()>& action);

// Runs a report to an outside service (analytics, attribution). Reports never stop an ad
// flow: an error is logged as "<what> failed: <reason>" and goes no further.
void RunReport(std::string_view what, const std::function<void()>& report);

// Counts a retry; stops at the largest count instead of overflowing.
void Increment(std::int32_t& counter);

// Seconds before the next load after `failures` consecutive failed loads: doubles with each
// failure, 2^failures, held between 1 and 2^maxExponent.
float RetryDelaySeconds(double failures, int maxExponent);

// What became of the gate's continuations since the program started: each is handed in
// once and should run exactly once. One dropped unrun is lost (only a killed app may do
// that); one run a second time did its work twice. Read by the monkey tool's checks.
struct GateTally {
    std::uint64_t passed = 0;
    std::uint64_t ran = 0;
    std::uint64_t ranAgain = 0;
    std::uint64_t dropped = 0;
};
const GateTally& Tally();
// The continuation, counted into the tally when it runs or is dropped unrun.
std::function<void()> Counted(std::function<void()> continuation);

// One paid impression, as both revenue reports name it.
struct AdRevenue {
    std::string analyticsPlatform;    // "ad_platform" to analytics
    std::string attributionPlatform;  // "ad_platform" to attribution
    std::string source;
    std::string unitName;
    std::string format;
    std::string placement;  // to attribution only
    double value = 0.0;     // in US dollars
    std::string mediationNetwork;
    std::vector<std::string_view> analyticsEvents;  // each logged with the same parameters
};

// Logs the analytics events, then reports the revenue to attribution. Throws what the
// services throw: run it inside RunReport.
void ReportRevenue(const AdRevenue& revenue);

}  // namespace AdFlow
