#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// What the game did that someone outside could see or hear: screens, sounds, vibration, the
// torch, scenes, ads, analytics, saved keys, opened URLs, log lines. A scripted run writes
// them to its events file; with no sink installed, emitting costs one test.
class Observations {
public:
    using Sink = std::function<void(std::string_view kind, const nlohmann::ordered_json& fields)>;

    static bool Enabled() { return static_cast<bool>(SinkRef()); }
    static void Emit(std::string_view kind, nlohmann::ordered_json fields = nlohmann::ordered_json::object());
    // Returns the previous sink; null removes it.
    static Sink SetSink(Sink sink);

private:
    static Sink& SinkRef();
};

}  // namespace engine
