/*
 * Keeps one handler list per kind of ad event and runs a list when its event is raised. One mutex
 * guards all five lists. Adding and clearing change them under it, while raising holds it just
 * long enough to copy a list.
 */
#include "engine/services/mobile_ads/full_screen_ad_events.h"

#include <exception>
#include <utility>

#include "engine/platform/log.h"

namespace engine {

// The list arrives by reference and is first read under the lock. Handlers added or cleared during
// a run take effect from the next raise, since this one works on its copy.
template <class List, class... Args>
void FullScreenAdEvents::Run(const List& list, const Args&... args) {
    List copy;
    {
        std::lock_guard lock(mutex_);
        copy = list;
    }
    // Outside the lock: a handler may subscribe more handlers or raise again.
    for (const auto& handler : copy) {
        // Caught per handler, so one that throws neither stops the later ones nor reaches the
        // raising ad service.
        try {
            handler(args...);
        } catch (const std::exception& e) {
            Log::Exception(e);
        } catch (...) {
            Log::Exception("An ad event handler threw an unknown exception");
        }
    }
}

void FullScreenAdEvents::AddClosedHandler(Handler handler) {
    // An empty function is dropped here, because calling it in Run would throw bad_function_call.
    if (!handler) return;
    std::lock_guard lock(mutex_);
    closed_.push_back(std::move(handler));
}

void FullScreenAdEvents::AddFailedToPresentHandler(ErrorHandler handler) {
    if (!handler) return;
    std::lock_guard lock(mutex_);
    failed_.push_back(std::move(handler));
}

void FullScreenAdEvents::AddOpenedHandler(Handler handler) {
    if (!handler) return;
    std::lock_guard lock(mutex_);
    opened_.push_back(std::move(handler));
}

void FullScreenAdEvents::AddImpressionHandler(Handler handler) {
    if (!handler) return;
    std::lock_guard lock(mutex_);
    impression_.push_back(std::move(handler));
}

void FullScreenAdEvents::AddPaidHandler(PaidHandler handler) {
    if (!handler) return;
    std::lock_guard lock(mutex_);
    paid_.push_back(std::move(handler));
}

void FullScreenAdEvents::ClearHandlers() {
    std::lock_guard lock(mutex_);
    closed_.clear();
    failed_.clear();
    opened_.clear();
    impression_.clear();
    paid_.clear();
}

void FullScreenAdEvents::RaiseClosed() { Run(closed_); }
void FullScreenAdEvents::RaiseFailedToPresent(const AdError& error) { Run(failed_, error); }
void FullScreenAdEvents::RaiseOpened() { Run(opened_); }
void FullScreenAdEvents::RaiseImpression() { Run(impression_); }
void FullScreenAdEvents::RaisePaid(const AdValue& value) { Run(paid_, value); }

}  // namespace engine
