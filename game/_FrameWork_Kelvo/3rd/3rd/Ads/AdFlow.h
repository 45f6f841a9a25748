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

// What became of the gate's continuations since the program started: each is handed in
// once and should run exactly once. One dropped unrun is lost (only a killed app may do
// that); one run a second time did its work twice. Read by the monkey tool's checks.
struct GateTally {
    std::uint64_t passed = 0;
    std::uint64_t ran = 0;
    std::uint64_t ranAgain = 0;
    std::uint64_t dropped = 0;
};
const GateTally& Tally();
// The continuation, counted into the tally when it runs or is dropped unrun.
std::function<void()> Counted(std::function<void()> continuation);

}  // namespace AdFlow
