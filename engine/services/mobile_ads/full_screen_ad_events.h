#pragma once

#include <functional>
#include <mutex>
#include <vector>

#include "engine/services/mobile_ads/ad_types.h"

namespace engine {

// The events of a full-screen ad (app-open, interstitial). The ad service may raise them on
// any thread; handlers run on the raising thread, so a game handler must only hand the work
// to the main thread (MainThreadQueue). Subscribing and raising are safe from any thread.
class FullScreenAdEvents {
public:
    using Handler = std::function<void()>;
    using ErrorHandler = std::function<void(const AdError&)>;
    using PaidHandler = std::function<void(const AdValue&)>;

    FullScreenAdEvents() = default;
    virtual ~FullScreenAdEvents() = default;
    FullScreenAdEvents(const FullScreenAdEvents&) = delete;
    FullScreenAdEvents& operator=(const FullScreenAdEvents&) = delete;

    void AddClosedHandler(Handler handler);
    void AddFailedToPresentHandler(ErrorHandler handler);
    void AddOpenedHandler(Handler handler);
    void AddImpressionHandler(Handler handler);
    void AddPaidHandler(PaidHandler handler);
    void ClearHandlers();

    // For ad services: run the handlers added so far, in order.
    void RaiseClosed();
    void RaiseFailedToPresent(const AdError& error);
    void RaiseOpened();
    void RaiseImpression();
    void RaisePaid(const AdValue& value);

private:
    template <class List, class... Args>
    void Run(const List& list, const Args&... args);

    mutable std::mutex mutex_;
    std::vector<Handler> closed_;
    std::vector<ErrorHandler> failed_;
    std::vector<Handler> opened_;
    std::vector<Handler> impression_;
    std::vector<PaidHandler> paid_;
};

}  // namespace engine
