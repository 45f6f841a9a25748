#include "_FrameWork_Kelvo/3rd/3rd/Ads/AdFlow.h"

#include <exception>
#include <limits>
#include <memory>
#include <utility>

#include "engine/platform/log.h"

namespace AdFlow {

void RunGuarded(const std::function<void()>& action) {
    if (!action) return;
    try {
        action();
    } catch (const std::exception& e) {
        engine::Log::Exception(e);
    } catch (...) {
        engine::Log::Exception("An ad continuation threw an unknown exception");
    }
}

void Increment(std::int32_t& counter) {
    if (counter < std::numeric_limits<std::int32_t>::max()) ++counter;
}

namespace {

// Whole-program counts, never reset: a restart's dropped continuations are part of them.
GateTally gateTally;

// Shared by every copy of one counted continuation.
struct GateTicket {
    std::function<void()> action;
    std::uint64_t runs = 0;
    ~GateTicket() {
        if (runs == 0) ++gateTally.dropped;
    }
};

}  // namespace

const GateTally& Tally() { return gateTally; }

std::function<void()> Counted(std::function<void()> continuation) {
    ++gateTally.passed;
    auto ticket = std::make_shared<GateTicket>();
    ticket->action = std::move(continuation);
    return [ticket] {
        ++(ticket->runs == 0 ? gateTally.ran : gateTally.ranAgain);
        ++ticket->runs;
        if (ticket->action) ticket->action();
    };
}

}  // namespace AdFlow
