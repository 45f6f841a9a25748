#include "event_file.h"

#include "engine/core/engine.h"
#include "engine/platform/observations.h"

namespace {

class TeeLogSink final : public engine::LogSink {
public:
    explicit TeeLogSink(std::shared_ptr<engine::LogSink> next) : next_(std::move(next)) {}
    void Write(engine::LogLevel level, std::string_view text) override {
        if (next_) next_->Write(level, text);
        if (level == engine::LogLevel::Info) return;
        engine::Observations::Emit("log", {{"level", std::string(engine::ToString(level))}, {"text", std::string(text)}});
    }

private:
    std::shared_ptr<engine::LogSink> next_;
};

}  // namespace

std::unique_ptr<EventFile> EventFile::Open(const std::string& path, std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (!file) {
        error = "cannot write the events file " + path;
        return nullptr;
    }
    return std::unique_ptr<EventFile>(new EventFile(file));
}

EventFile::EventFile(std::FILE* file) : file_(file) {
    engine::Observations::SetSink([file](std::string_view kind, const nlohmann::ordered_json& fields) {
        nlohmann::ordered_json line = nlohmann::ordered_json::object();
        engine::Engine* e = engine::Engine::TryCurrent();
        line["frame"] = e ? e->time().frameCount : 0;
        line["time"] = e ? e->time().time : 0.f;
        line["event"] = std::string(kind);
        for (auto it = fields.begin(); it != fields.end(); ++it) line[it.key()] = it.value();
        const std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
        std::fwrite(text.data(), 1, text.size(), file);
    });
    previousLog_ = engine::Log::Sink();
    engine::Log::SetSink(std::make_shared<TeeLogSink>(previousLog_));
}

EventFile::~EventFile() {
    engine::Log::SetSink(previousLog_);
    engine::Observations::SetSink(nullptr);
    std::fclose(file_);
}
