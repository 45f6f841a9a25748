#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/observations.h"

namespace engine::test {

// Collects every observation for its lifetime, then puts the previous sink back.
class ObservationCapture {
public:
    struct Seen {
        std::string kind;
        nlohmann::ordered_json fields;
    };

    ObservationCapture() {
        previous_ = Observations::SetSink(
            [this](std::string_view kind, const nlohmann::ordered_json& fields) { seen_.push_back({std::string(kind), fields}); });
    }
    ~ObservationCapture() { Observations::SetSink(std::move(previous_)); }
    ObservationCapture(const ObservationCapture&) = delete;
    ObservationCapture& operator=(const ObservationCapture&) = delete;

    // The fields of every observation of that kind, in order, as one-line JSON.
    std::vector<std::string> Of(std::string_view kind) const {
        std::vector<std::string> out;
        for (const Seen& s : seen_)
            if (s.kind == kind) out.push_back(s.fields.dump());
        return out;
    }
    void Clear() { seen_.clear(); }

private:
    std::vector<Seen> seen_;
    Observations::Sink previous_;
};

}  // namespace engine::test
