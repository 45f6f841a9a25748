/*
 * Yields local seconds from the first source available: the test source, then the set time plus
 * elapsed unscaled engine time, then the system clock. Readings from the first two pass through
 * Held, which keeps them finite and in range for the conversion to whole seconds.
 */
#include "engine/core/local_clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace engine {

namespace {

// Far beyond any calendar date the clock can show, and well inside what int64 holds.
constexpr double kLimit = 1e12;

double Held(double seconds) {
    if (!std::isfinite(seconds)) return 0.0;
    return seconds < -kLimit ? -kLimit : seconds > kLimit ? kLimit : seconds;
}

}  // namespace

double LocalClock::SystemSeconds() {
    const auto now = std::chrono::system_clock::now();
    const auto since = now.time_since_epoch();
    // Floor keeps the fraction in [0, 1) even before 1970.
    const auto whole = std::chrono::floor<std::chrono::seconds>(since);
    const std::time_t t = static_cast<std::time_t>(whole.count());
    std::tm local{};
    if (!localtime_r(&t, &local)) return static_cast<double>(whole.count());
    // Local calendar fields are recounted without a zone, so epoch 0 at UTC+2 reads 7200. A leap
    // second 60 is held at 59.
    LocalDateTime civil{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                        local.tm_hour,        local.tm_min,     local.tm_sec > 59 ? 59 : local.tm_sec};
    const double fraction = std::chrono::duration<double>(since - whole).count();
    return static_cast<double>(civil.Seconds()) + fraction;
}

double LocalClock::NowSeconds() const {
    if (source_) return Held(source_());
    if (!setAt_) return SystemSeconds();
    // Set to 1000 at engine time 5, the clock reads 1003 at engine time 8.
    return Held(*setAt_ + (static_cast<double>(engine_.time().unscaledTime) - anchor_));
}

void LocalClock::SetSeconds(double seconds) {
    setAt_ = Held(seconds);
    anchor_ = static_cast<double>(engine_.time().unscaledTime);
}

// A plain cast would round -0.5 up to 0; floor gives -1.
std::int64_t LocalClock::NowSecondsWhole() const { return static_cast<std::int64_t>(std::floor(NowSeconds())); }

}  // namespace engine
