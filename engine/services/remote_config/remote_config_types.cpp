/*
 * Turns the remote-configuration enums and clock times into text. The switches have no default
 * label: a value outside the enumerators, such as one cast from an integer, drops to the return
 * after its switch. The views returned point at string literals, so they stay valid for the whole
 * run, while DateTimeText builds a new string at each call.
 */
#include "engine/services/remote_config/remote_config_types.h"

#include <cstdio>

namespace engine {

std::string_view ToString(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
        case DependencyStatus::UnavailableUpdateRequired: return "UnavailableUpdateRequired";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    return "UnavailableOther";
}

std::string_view ToString(FetchOutcome outcome) {
    switch (outcome) {
        case FetchOutcome::Completed: return "Completed";
        case FetchOutcome::Faulted: return "Faulted";
        case FetchOutcome::Cancelled: return "Cancelled";
    }
    return "Faulted";
}

std::string_view ToString(LastFetchStatus status) {
    switch (status) {
        case LastFetchStatus::Success: return "Success";
        case LastFetchStatus::Failure: return "Failure";
        case LastFetchStatus::Pending: return "Pending";
    }
    // An out-of-range status reads as Pending, the same value a fresh RemoteConfigInfo starts
    // with.
    return "Pending";
}

std::string_view ToString(FetchFailureReason reason) {
    switch (reason) {
        case FetchFailureReason::Invalid: return "Invalid";
        case FetchFailureReason::Throttled: return "Throttled";
        case FetchFailureReason::Error: return "Error";
    }
    return "Invalid";
}

std::string DateTimeText(RemoteClock::time_point when) {
    using namespace std::chrono;
    // Rounds down, not toward zero, so the time of day left over is never negative: one second
    // before the 1970 epoch gives 12/31/1969 and 23:59:59.
    const auto day = floor<days>(when);
    const year_month_day date{day};
    // Fractions of a second are dropped, not rounded. A default time_point prints as "01/01/1970
    // 00:00:00".
    const hh_mm_ss<seconds> clock{floor<seconds>(when - day)};
    char text[32];
    // A four-digit year takes 19 characters plus the terminator, well within the buffer.
    std::snprintf(text, sizeof text, "%02u/%02u/%04d %02d:%02d:%02d", static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<int>(date.year()),
                  static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()));
    return text;
}

}  // namespace engine
