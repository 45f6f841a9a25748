#pragma once

#include <map>
#include <string>
#include <vector>

namespace engine {

// Runtime permissions. A request returns at once; the answer comes later from whoever plays
// the user (tests, scripts, the desktop dialog) through Answer().
class Permissions {
public:
    static Permissions& Instance();

    bool HasUserAuthorizedPermission(const std::string& permission) const;
    void RequestUserPermission(const std::string& permission);

    // Permissions asked for and not answered yet, oldest first.
    const std::vector<std::string>& PendingRequests() const { return pending_; }
    void Answer(const std::string& permission, bool granted);
    // Sets a permission's state directly (a previous launch's answer).
    void SetGranted(const std::string& permission, bool granted);
    // The open requests go unanswered (their app was killed); answers given stay.
    void DismissPending() { pending_.clear(); }
    int RequestCount() const { return requests_; }
    void Reset();

private:
    std::map<std::string, bool> granted_;
    std::vector<std::string> pending_;
    int requests_ = 0;
};

}  // namespace engine
