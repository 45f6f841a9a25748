#pragma once

#include <string>
#include <vector>

namespace engine {

// Calls into the phone's own classes. There is no phone here, so every static call is
// recorded (class, method, argument description) for tests and scripts to read.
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
    void StartActivity(const std::string& intentAction);

    const std::vector<Call>& Calls() const { return calls_; }
    void ClearRecord() { calls_.clear(); }

private:
    std::vector<Call> calls_;
};

}  // namespace engine
