#include "engine/device/android_bridge.h"

namespace engine {

AndroidBridge& AndroidBridge::Instance() {
    static AndroidBridge bridge;
    return bridge;
}

void AndroidBridge::CallStatic(const std::string& className, const std::string& method, const std::string& argument) {
    calls_.push_back({className, method, argument});
}

bool AndroidBridge::ClassExists(const std::string& className) const { return !className.empty(); }

void AndroidBridge::StartActivity(const std::string& intentAction) {
    calls_.push_back({"android.content.Intent", "startActivity", intentAction});
}

}  // namespace engine
