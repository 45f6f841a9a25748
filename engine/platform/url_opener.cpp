/*
 * Records each URL and passes it to an optional handler, through whichever opener is current. The
 * mutex guards the list and the handler, while the current opener is an atomic pointer that
 * ScopedUrlOpener swaps in and restores.
 */
#include "engine/platform/url_opener.h"

#include <atomic>

#include "engine/platform/log.h"

namespace engine {
namespace {

std::atomic<UrlOpener*> g_override{nullptr};

}  // namespace

void UrlOpener::OpenURL(std::string_view url) {
    Handler handler;
    {
        std::lock_guard lock(mutex_);
        opened_.emplace_back(url);
        // The handler is copied under the lock and called after its release, so it may call back
        // into this opener without deadlock, and a SetHandler meanwhile does not affect this call.
        handler = handler_;
    }
    if (!handler) return;
    try {
        handler(std::string(url));
    } catch (const std::exception& e) {
        Log::Exception(e);
    } catch (...) {
        Log::Exception("OpenURL: the handler threw an unknown exception");
    }
}

std::vector<std::string> UrlOpener::OpenedUrls() const {
    std::lock_guard lock(mutex_);
    return opened_;
}

void UrlOpener::ClearOpenedUrls() {
    std::lock_guard lock(mutex_);
    opened_.clear();
}

void UrlOpener::SetHandler(Handler handler) {
    std::lock_guard lock(mutex_);
    handler_ = std::move(handler);
}

UrlOpener& UrlOpener::Current() {
    if (UrlOpener* scoped = g_override.load()) return *scoped;
    // Never destroyed, so late callers at exit stay safe.
    static UrlOpener* process = new UrlOpener;
    return *process;
}

void OpenURL(std::string_view url) { UrlOpener::Current().OpenURL(url); }

ScopedUrlOpener::ScopedUrlOpener(UrlOpener& opener) : previous_(g_override.exchange(&opener)) {}

ScopedUrlOpener::~ScopedUrlOpener() { g_override.store(previous_); }

}  // namespace engine
