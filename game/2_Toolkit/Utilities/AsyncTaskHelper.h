#pragma once

#include "engine/core/process_state.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"

// Awaitable delays that can all be cancelled at once: every Delay waits under the token of
// the master source current at its call; CancelAllAsynchronous ends them all as cancelled
// and puts a fresh source in place for later delays.
class AsyncTaskHelper {
public:
    AsyncTaskHelper() = delete;

    // `second` seconds of scaled frame time. A cancelled delay throws OperationCanceled from
    // the await, which stops the awaiting routine there.
    static engine::Task<> Delay(float second);
    static void CancelAllAsynchronous();

private:
    static inline engine::CancellationSource _masterCTS;
    // Back to these values at a restart (engine/core/process_state.h).
    VS_RESET_WITH_PROCESS("AsyncTaskHelper", [] { _masterCTS = engine::CancellationSource(); })
};
