/*
 * Holds permission answers and the queue of open requests: RequestUserPermission queues a name,
 * and Answer removes it and stores the result.
 */
#include "engine/device/permissions.h"

#include <algorithm>

namespace engine {

Permissions& Permissions::Instance() {
    static Permissions permissions;
    return permissions;
}

bool Permissions::HasUserAuthorizedPermission(const std::string& permission) const {
    auto it = granted_.find(permission);
    return it != granted_.end() && it->second;
}

void Permissions::RequestUserPermission(const std::string& permission) {
    // Counts every request, even for a permission already granted or still pending.
    ++requests_;
    if (HasUserAuthorizedPermission(permission)) return;
    // A denied permission can be queued again, but a name is never pending twice.
    if (std::find(pending_.begin(), pending_.end(), permission) == pending_.end()) pending_.push_back(permission);
}

void Permissions::Answer(const std::string& permission, bool granted) {
    // Erasing an absent name does nothing, so an answer needs no earlier request.
    std::erase(pending_, permission);
    granted_[permission] = granted;
}

void Permissions::SetGranted(const std::string& permission, bool granted) { granted_[permission] = granted; }

void Permissions::Reset() {
    granted_.clear();
    pending_.clear();
    requests_ = 0;
}

}  // namespace engine
