#include "2_Toolkit/Utilities/AsyncTaskHelper.h"

#include <utility>

engine::Task<> AsyncTaskHelper::Delay(float second) {
    // Taken at the call, before the first suspension: a cancel that comes later ends this wait.
    const engine::CancellationToken token = _masterCTS.Token();
    auto wait = engine::WaitSeconds(second, token);
    co_await std::move(wait);
}

void AsyncTaskHelper::CancelAllAsynchronous() {
    _masterCTS.Cancel();
    _masterCTS = engine::CancellationSource();
}
