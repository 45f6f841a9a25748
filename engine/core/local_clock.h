#pragma once

#include <functional>
#include <optional>

#include "engine/core/engine.h"
#include "engine/platform/local_date_time.h"

namespace engine {

// The phone's calendar clock as the game reads it: the system's local time, unless it has
// been set, after which it runs on from the set time with the engine's real (unscaled) time.
// Scripts and tests set it so a launch can happen on any day at any hour.
class LocalClock final : public EngineService {
public:
    explicit LocalClock(Engine& engine) : engine_(engine) {}

    static LocalClock& Of(Engine& engine) { return engine.Service<LocalClock>(); }
    static LocalClock& Current() { return Of(Engine::Current()); }

    // One reading, whole seconds.
    LocalDateTime Now() const { return LocalDateTime::FromSeconds(NowSecondsWhole()); }
    // Seconds since 1970-01-01T00:00 on the zone-less local scale, fraction included.
    double NowSeconds() const;

    // From now on the clock reads `at`, running on with the engine's real time.
    void Set(const LocalDateTime& at) { SetSeconds(static_cast<double>(at.Seconds())); }
    void SetSeconds(double seconds);
    // Back to the system's local time.
    void UseSystemTime() { setAt_.reset(); }
    bool IsSet() const { return setAt_.has_value(); }

    // The system's local time now (ignores any set time).
    static double SystemSeconds();

    // Tests: every reading asks `source` (local seconds) instead; null goes back.
    void SetSourceForTest(std::function<double()> source) { source_ = std::move(source); }

private:
    std::int64_t NowSecondsWhole() const;

    Engine& engine_;
    std::function<double()> source_;
    std::optional<double> setAt_;  // the set time, at engine real time `anchor_`
    double anchor_ = 0.0;
};

}  // namespace engine
