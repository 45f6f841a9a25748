#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// What the start-up check of the remote-configuration service found.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdateRequired,
    UnavailableOther,
};

// How a fetch request ended, as a task would.
enum class FetchOutcome { Completed, Faulted, Cancelled };

// The service's view of its latest fetch.
enum class LastFetchStatus { Success, Failure, Pending };
// Why the latest fetch failed; Invalid when the service gives no usable reason.
enum class FetchFailureReason { Invalid, Throttled, Error };

std::string_view ToString(DependencyStatus status);
std::string_view ToString(FetchOutcome outcome);
std::string_view ToString(LastFetchStatus status);
std::string_view ToString(FetchFailureReason reason);

using RemoteClock = std::chrono::system_clock;

struct RemoteConfigInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
    RemoteClock::time_point throttledEndTime{};
    RemoteClock::time_point fetchTime{};
};

// Keyed numbers in the order they were given.
using RemoteValues = std::vector<std::pair<std::string, double>>;

// "MM/dd/yyyy HH:mm:ss" in UTC: the plain date-and-time text used in log lines.
std::string DateTimeText(RemoteClock::time_point when);

}  // namespace engine
