#include "_FrameWork_Kelvo/3rd/3rd/Ads/AdFlow.h"

#include <exception>
#include <limits>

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

}  // namespace AdFlow
