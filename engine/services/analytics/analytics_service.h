#pragma once

#include "engine/services/installable_service.h"
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

class Engine;

using AnalyticsValue = std::variant<std::string, std::int64_t, double>;

// One named parameter of an analytics event; events keep their parameters in order.
struct AnalyticsParameter {
    std::string name;
    AnalyticsValue value;

    AnalyticsParameter(std::string n, std::string v) : name(std::move(n)), value(std::move(v)) {}
    AnalyticsParameter(std::string n, const char* v) : name(std::move(n)), value(std::string(v ? v : "")) {}
    AnalyticsParameter(std::string n, std::string_view v) : name(std::move(n)), value(std::string(v)) {}
    template <std::integral I>
        requires(!std::same_as<I, bool>)
    AnalyticsParameter(std::string n, I v) : name(std::move(n)), value(Whole(v)) {}
    AnalyticsParameter(std::string n, double v) : name(std::move(n)), value(v) {}

    friend bool operator==(const AnalyticsParameter&, const AnalyticsParameter&) = default;

private:
    // Integers beyond the 64-bit signed range travel as doubles rather than wrap.
    template <class I>
    static AnalyticsValue Whole(I v) {
        if (std::in_range<std::int64_t>(v)) return static_cast<std::int64_t>(v);
        return static_cast<double>(v);
    }
};

// The analytics service: named events with string and number parameters, and user
// properties. Main thread only. A refused event (empty name) or a failing sink may throw;
// the game wraps its calls where it must not fail.
class AnalyticsService : public InstallableService<AnalyticsService> {
public:
    virtual ~AnalyticsService() = default;

    virtual void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) = 0;
    void LogEvent(std::string_view name) { LogEvent(name, std::span<const AnalyticsParameter>{}); }
    void LogEvent(std::string_view name, std::initializer_list<AnalyticsParameter> parameters) {
        LogEvent(name, std::span<const AnalyticsParameter>(parameters.begin(), parameters.size()));
    }
    virtual void SetUserProperty(std::string_view name, std::string_view value) = 0;

    // The form used until another is installed: a JSON-lines file in the data folder when
    // "analytics.file" names one in the settings, else a recording.
    static std::unique_ptr<AnalyticsService> MakeDefault(Engine& engine);
};

// Throws std::invalid_argument for an event or property name the service refuses (empty).
void CheckAnalyticsName(std::string_view name);

}  // namespace engine
