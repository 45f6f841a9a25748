#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// What a failed call into the phone's classes throws.
class AndroidCallError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Calls into the phone's own classes. There is no phone here, so every static call is
// recorded (class, method, argument description) for tests and scripts to read. Starting an
// activity is also observed (and logged): there is no settings screen to open on a desktop.
class AndroidBridge {
public:
    struct Call {
        std::string className;
        std::string method;
        std::string argument;
    };

    static AndroidBridge& Instance();

    // The running activity's description, handed as the argument of activity-taking calls.
    std::string CurrentActivity() const { return "currentActivity"; }
    void CallStatic(const std::string& className, const std::string& method, const std::string& argument);
    bool ClassExists(const std::string& className) const;
    // Starts the activity of an intent with `intentAction` on the current activity. Throws
    // AndroidCallError while failures are set.
    void StartActivity(const std::string& intentAction);
    // Makes every later StartActivity fail with `message` (a phone without that screen);
    // nullopt puts calls back to normal. A property of the phone: a restart keeps it.
    void SetStartActivityFailure(std::optional<std::string> message) { startFailure_ = std::move(message); }

    const std::vector<Call>& Calls() const { return calls_; }
    void ClearRecord() { calls_.clear(); }

private:
    std::vector<Call> calls_;
    std::optional<std::string> startFailure_;
};

}  // namespace engine
