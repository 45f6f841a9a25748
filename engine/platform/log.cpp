/*
 * Carries log lines from any thread to one process-wide sink, which can be swapped at run time.
 * Log::Write fetches the current sink under the state lock, releases that lock, and then calls the
 * sink, which guards its own stream or entries with its own mutex. Log::Exception puts the error's
 * type name in front of its message and goes through the same path. Write does not escape its
 * text, so callers apply QuoteForLog or EscapeControlBytes to data they did not produce.
 */
#include "engine/platform/log.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <typeinfo>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::shared_ptr<LogSink> sink = std::make_shared<StderrLogSink>();
};

// Never destroyed, so logging keeps working while other statics are torn down at exit.
LogState& State() {
    static LogState* state = new LogState;
    return *state;
}

// The reference is polymorphic, so typeid yields the dynamic type: a std::runtime_error is named
// as such and not as std::exception. If demangling fails, the raw name is used.
std::string TypeName(const std::exception& error) {
    const char* mangled = typeid(error).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled) ? demangled : mangled;
    // The demangler allocates its result with malloc, so it is released with free, which accepts
    // null.
    std::free(demangled);
    return name;
}

}  // namespace

std::string_view ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "Info";
        case LogLevel::Warning: return "Warning";
        case LogLevel::Error: return "Error";
        case LogLevel::Exception: return "Exception";
    }
    return "Unknown";
}

namespace {

void AppendEscaped(std::string& out, std::string_view text, bool quotes) {
    static constexpr char kHex[] = "0123456789abcdef";
    for (const char c : text) {
        // Plain char may be signed; without the cast, bytes from 0x80 up could compare as below
        // 0x20 and the UTF-8 they belong to would be escaped.
        const auto byte = static_cast<unsigned char>(c);
        // Backslashes are escaped in both modes, so a literal \x0a in the text stays distinct from
        // an escaped newline.
        if ((quotes && c == '"') || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte == 0x7f) {
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xf];
        } else {
            out += c;
        }
    }
}

}  // namespace

std::string QuoteForLog(std::string_view text) {
    std::string out = "\"";
    AppendEscaped(out, text, true);
    out += '"';
    return out;
}

std::string EscapeControlBytes(std::string_view text) {
    std::string out;
    AppendEscaped(out, text, false);
    return out;
}

void StderrLogSink::Write(LogLevel level, std::string_view text) {
    const std::string_view name = ToString(level);
    std::lock_guard lock(mutex_);
    // A string_view need not end in a null, so the lengths are passed as precisions.
    std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(name.size()), name.data(),
                 static_cast<int>(text.size()), text.data());
}

void Log::Write(LogLevel level, std::string_view text) noexcept {
    try {
        // This shared pointer keeps the sink alive through the call even if another thread
        // replaces it meanwhile.
        std::shared_ptr<LogSink> sink = Sink();
        if (sink) sink->Write(level, text);
    } catch (...) {
        // A broken sink must not take the caller down; the line is lost.
    }
}

void Log::Exception(const std::exception& error) noexcept {
    try {
        Write(LogLevel::Exception, TypeName(error) + ": " + error.what());
    } catch (...) {
        // Building the combined text can throw, for instance when memory runs out; the message
        // alone needs no new string here.
        Write(LogLevel::Exception, error.what());
    }
}

std::shared_ptr<LogSink> Log::SetSink(std::shared_ptr<LogSink> sink) {
    if (!sink) sink = std::make_shared<StderrLogSink>();
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // After the swap the parameter holds the old sink, so the lock is not held when the caller
    // drops it.
    state.sink.swap(sink);
    return sink;
}

std::shared_ptr<LogSink> Log::Sink() {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    return state.sink;
}

void CapturingLogSink::Write(LogLevel level, std::string_view text) {
    std::lock_guard lock(mutex_);
    entries_.push_back({level, std::string(text)});
}

std::vector<LogEntry> CapturingLogSink::Entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
}

bool CapturingLogSink::Contains(LogLevel level, std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    for (const LogEntry& entry : entries_)
        if (entry.level == level && entry.text.find(fragment) != std::string::npos) return true;
    return false;
}

bool CapturingLogSink::ContainsText(std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    for (const LogEntry& entry : entries_)
        if (entry.text.find(fragment) != std::string::npos) return true;
    return false;
}

std::size_t CapturingLogSink::Count(LogLevel level) const {
    std::lock_guard lock(mutex_);
    std::size_t count = 0;
    for (const LogEntry& entry : entries_)
        if (entry.level == level) ++count;
    return count;
}

std::size_t CapturingLogSink::Size() const {
    std::lock_guard lock(mutex_);
    return entries_.size();
}

void CapturingLogSink::Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

// Relies on sink_ being declared before previous_, so that it exists when SetSink receives it.
// Nested captures must end in reverse order to restore the right sinks.
ScopedLogCapture::ScopedLogCapture() : sink_(std::make_shared<CapturingLogSink>()), previous_(Log::SetSink(sink_)) {}

ScopedLogCapture::~ScopedLogCapture() { Log::SetSink(std::move(previous_)); }

}  // namespace engine
