/*
 * Simulates calls into Android classes by appending them to one process-wide record, which grows
 * until ClearRecord.
 */
#include "engine/device/android_bridge.h"

#include "engine/platform/log.h"
#include "engine/platform/observations.h"

namespace engine {

AndroidBridge& AndroidBridge::Instance() {
    static AndroidBridge bridge;
    return bridge;
}

void AndroidBridge::CallStatic(const std::string& className, const std::string& method, const std::string& argument) {
    calls_.push_back({className, method, argument});
}

// Any non-empty name counts as an existing class.
bool AndroidBridge::ClassExists(const std::string& className) const { return !className.empty(); }

void AndroidBridge::StartActivity(const std::string& intentAction) {
    // Recorded before the failure check, so failed attempts show up in Calls() too.
    calls_.push_back({"android.content.Intent", "startActivity", intentAction});
    if (startFailure_) {
        // Emitted before the throw, so the failure is observed even when the caller swallows the
        // exception.
        Observations::Emit("activity_failed", {{"action", intentAction}, {"error", *startFailure_}});
        throw AndroidCallError(*startFailure_);
    }
    Observations::Emit("activity_started", {{"action", intentAction}});
    Log::Info("Android bridge: started the activity for {0} (no phone here to show it)", intentAction);
}

}  // namespace engine
