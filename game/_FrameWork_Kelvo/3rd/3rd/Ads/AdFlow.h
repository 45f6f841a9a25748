#pragma once

#include <cstdint>
#include <functional>

// Small steps both ad managers share.
namespace AdFlow {

// Runs a continuation already taken out of its slot. An error is logged and goes no
// further, so what follows it (pacing, the next load, reports) still happens.
void RunGuarded(const std::function<void()>& action);

// Counts a retry; stops at the largest count instead of overflowing.
void Increment(std::int32_t& counter);

}  // namespace AdFlow
