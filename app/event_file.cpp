#include "event_file.h"

#include <cerrno>
#include <cstring>
#include <thread>

#include "engine/core/engine.h"
#include "engine/platform/observations.h"

namespace {

class TeeLogSink final : public engine::LogSink {
public:
    TeeLogSink(std::shared_ptr<engine::LogSink> next, engine::LogLevel minLevel)
        : next_(std::move(next)), minLevel_(minLevel) {}
    void Write(engine::LogLevel level, std::string_view text) override {
        if (next_) next_->Write(level, text);
        if (level < minLevel_) return;
        engine::Observations::Emit("log", {{"level", std::string(engine::ToString(level))}, {"text", std::string(text)}});
    }

private:
    std::shared_ptr<engine::LogSink> next_;
    engine::LogLevel minLevel_;
};

}  // namespace

std::unique_ptr<EventFile> EventFile::Open(const std::string& path, engine::LogLevel minLevel, std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (!file) {
        error = "cannot write the events file " + path + ": " + std::strerror(errno);
        return nullptr;
    }
    return std::unique_ptr<EventFile>(new EventFile(file, path, minLevel));
}

EventFile::EventFile(std::FILE* file, std::string path, engine::LogLevel minLevel)
    : file_(file), path_(std::move(path)), mainThread_(std::this_thread::get_id()) {
    engine::Observations::SetSink([this](std::string_view kind, const nlohmann::ordered_json& fields) {
        nlohmann::ordered_json line = nlohmann::ordered_json::object();
        // The engine's clocks belong to the main thread; a line from elsewhere (a log line of
        // a service's thread) carries the frame the main thread last wrote.
        if (std::this_thread::get_id() == mainThread_)
            if (engine::Engine* e = engine::Engine::TryCurrent()) {
                frame_ = e->time().frameCount;
                time_ = e->time().time;
            }
        line["frame"] = frame_.load();
        line["time"] = time_.load();
        line["event"] = std::string(kind);
        // A field named like the line's own keeps its value under "<kind>_<name>".
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            const std::string& key = it.key();
            const bool taken = key == "frame" || key == "time" || key == "event";
            line[taken ? std::string(kind) + "_" + key : key] = it.value();
        }
        Write(line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n");
    });
    previousLog_ = engine::Log::Sink();
    engine::Log::SetSink(std::make_shared<TeeLogSink>(previousLog_, minLevel));
}

void EventFile::Write(const std::string& text) {
    std::lock_guard lock(mutex_);
    if (!writeError_.empty()) return;
    errno = 0;
    const bool written = std::fwrite(text.data(), 1, text.size(), file_) == text.size();
    if (written && std::fflush(file_) == 0) return;
    const int code = errno;
    writeError_ = "cannot write the events file " + path_ + (code ? std::string(": ") + std::strerror(code) : std::string());
    // The file is the run's evidence: a run that cannot keep it stops (main checks the
    // error too, for a failure on another thread).
    if (std::this_thread::get_id() == mainThread_)
        if (engine::Engine* e = engine::Engine::TryCurrent()) e->Quit();
}

std::string EventFile::WriteError() const {
    std::lock_guard lock(mutex_);
    return writeError_;
}

EventFile::~EventFile() {
    engine::Log::SetSink(previousLog_);
    engine::Observations::SetSink(nullptr);
    std::fclose(file_);
}
