#include "engine/platform/observations.h"

namespace engine {

Observations::Sink& Observations::SinkRef() {
    static Sink sink;
    return sink;
}

void Observations::Emit(std::string_view kind, nlohmann::ordered_json fields) {
    Sink& sink = SinkRef();
    if (!sink) return;
    // A sink that emits again would recurse without end; drop nested emits.
    static thread_local bool inside = false;
    if (inside) return;
    inside = true;
    try {
        sink(kind, fields);
    } catch (...) {
    }
    inside = false;
}

Observations::Sink Observations::SetSink(Sink sink) {
    Sink previous = std::move(SinkRef());
    SinkRef() = std::move(sink);
    return previous;
}

}  // namespace engine
