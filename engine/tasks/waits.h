#pragma once

#include <cmath>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/tasks/cancellation.h"

// What a Task coroutine can wait on besides other tasks:
//   co_await NextFrame();                  // until the next frame's tick
//   co_await WaitSeconds(0.5f);            // scaled time (follows the time scale)
//   co_await WaitRealSeconds(0.5f);        // real time (ignores the time scale)
//   co_await WaitUntil([] { return op.isDone(); });  // polled once per tick
// Every wait lasts until at least the next frame's tick, also for 0 or negative seconds;
// NaN seconds count as 0 and infinite seconds never pass (only a cancel ends that wait).
// A wait given a token ends at the next tick after the token is cancelled (or at once if
// it already is): the await then throws OperationCanceled.
// These are only awaitable inside Task coroutines (see task.h).
namespace engine {
namespace detail {

struct NextFrameWait {
    CancellationToken token;
};

struct DelayWait {
    double seconds;
    bool real;
    CancellationToken token;
};

struct ConditionWait {
    std::function<bool()> condition;
    CancellationToken token;
};

inline double WaitLength(float seconds) { return std::isnan(seconds) || seconds < 0.f ? 0.0 : seconds; }

}  // namespace detail

inline detail::NextFrameWait NextFrame() { return {}; }
inline detail::NextFrameWait Yield() { return {}; }
inline detail::NextFrameWait WaitNextFrame(CancellationToken token) { return {std::move(token)}; }

inline detail::DelayWait WaitSeconds(float seconds, CancellationToken token = {}) {
    return {detail::WaitLength(seconds), false, std::move(token)};
}

inline detail::DelayWait WaitRealSeconds(float seconds, CancellationToken token = {}) {
    return {detail::WaitLength(seconds), true, std::move(token)};
}

// An empty condition is refused (logged) and the await ends as cancelled. A throwing
// condition ends the wait and the error is rethrown from the await.
// GCC 12 destroys a lambda made inside a co_await expression twice, which double-frees
// what it captured by value; such lambdas are refused here. Name them first:
//   auto loaded = [op] { return op->isDone(); };
//   co_await WaitUntil(loaded);
template <class F>
    requires std::is_constructible_v<std::function<bool()>, F&&>
detail::ConditionWait WaitUntil(F&& condition, CancellationToken token = {}) {
    static_assert(std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>,
                  "pass WaitUntil a named condition when it captures values with destructors "
                  "(GCC 12 destroys such a temporary twice inside co_await)");
    return {std::function<bool()>(std::forward<F>(condition)), std::move(token)};
}

}  // namespace engine
