#pragma once

#include <cstddef>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/format.h"

namespace engine {

enum class LogLevel { Info, Warning, Error, Exception };

std::string_view ToString(LogLevel level);

// `text` in double quotes with quotes, backslashes and control bytes escaped, so a key read
// from data cannot forge log lines.
std::string QuoteForLog(std::string_view text);
// `text` with backslashes and control bytes escaped (\\, \xNN), not quoted.
std::string EscapeControlBytes(std::string_view text);

// Where log lines go. Write may be called from any thread at the same time; a sink that keeps
// state guards it itself.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, std::string_view text) = 0;
};

// The default: "[Level] text" lines on stderr.
class StderrLogSink final : public LogSink {
public:
    void Write(LogLevel level, std::string_view text) override;

private:
    std::mutex mutex_;
};

// The engine's log. Safe from any thread (ad and network callbacks log from their own).
// Never throws: a failing sink loses the line, not the caller.
//   Log::Info("Remote data loaded (last fetch time {0}).", fetchTime);
class Log {
public:
    static void Info(std::string_view text) noexcept { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) noexcept { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) noexcept { Write(LogLevel::Error, text); }
    // "<exception type>: <what()>" at exception level.
    static void Exception(const std::exception& error) noexcept;
    static void Exception(std::string_view text) noexcept { Write(LogLevel::Exception, text); }

    // With arguments the text is a Format pattern.
    template <class A, class... R>
    static void Info(std::string_view pattern, const A& first, const R&... rest) noexcept {
        WriteFormatted(LogLevel::Info, pattern, first, rest...);
    }
    template <class A, class... R>
    static void Warning(std::string_view pattern, const A& first, const R&... rest) noexcept {
        WriteFormatted(LogLevel::Warning, pattern, first, rest...);
    }
    template <class A, class... R>
    static void Error(std::string_view pattern, const A& first, const R&... rest) noexcept {
        WriteFormatted(LogLevel::Error, pattern, first, rest...);
    }

    static void Write(LogLevel level, std::string_view text) noexcept;

    // Installs a sink and returns the one it replaces; null restores the stderr sink.
    static std::shared_ptr<LogSink> SetSink(std::shared_ptr<LogSink> sink);
    static std::shared_ptr<LogSink> Sink();

private:
    template <class... Args>
    static void WriteFormatted(LogLevel level, std::string_view pattern, const Args&... args) noexcept {
        try {
            Write(level, Format(pattern, args...));
        } catch (...) {
            Write(level, pattern);
        }
    }
};

struct LogEntry {
    LogLevel level;
    std::string text;
};

// Keeps every line, for tests to inspect.
class CapturingLogSink final : public LogSink {
public:
    void Write(LogLevel level, std::string_view text) override;

    std::vector<LogEntry> Entries() const;
    // True if a line of that level contains `fragment`.
    bool Contains(LogLevel level, std::string_view fragment) const;
    // True if a line of any level contains `fragment`.
    bool ContainsText(std::string_view fragment) const;
    std::size_t Count(LogLevel level) const;
    std::size_t Size() const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<LogEntry> entries_;
};

// Sends the log to a fresh CapturingLogSink for its lifetime, then puts the previous sink back.
class ScopedLogCapture {
public:
    ScopedLogCapture();
    ~ScopedLogCapture();
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

    CapturingLogSink& Sink() const { return *sink_; }
    std::vector<LogEntry> Entries() const { return sink_->Entries(); }
    bool Contains(LogLevel level, std::string_view fragment) const { return sink_->Contains(level, fragment); }
    bool ContainsText(std::string_view fragment) const { return sink_->ContainsText(fragment); }
    std::size_t Count(LogLevel level) const { return sink_->Count(level); }
    void Clear() { sink_->Clear(); }

private:
    std::shared_ptr<CapturingLogSink> sink_;
    std::shared_ptr<LogSink> previous_;
};

}  // namespace engine
