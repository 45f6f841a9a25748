#include "engine/platform/memory_preferences.h"

namespace engine {

MemoryPreferences::MemoryPreferences() { Load(); }

// Load needs the virtual ReadStorage, which resolves to this class's override only once the base
// is constructed.
MemoryPreferences::MemoryPreferences(PreferenceEntries stored) : stored_(std::move(stored)) { Load(); }

void MemoryPreferences::SimulateCrash() { Load(); }

PreferenceEntries MemoryPreferences::Stored() const {
    std::lock_guard lock(storageMutex_);
    return stored_;
}

int MemoryPreferences::WriteCount() const {
    std::lock_guard lock(storageMutex_);
    return writeCount_;
}

void MemoryPreferences::SetFailWrites(bool fail) {
    std::lock_guard lock(storageMutex_);
    failWrites_ = fail;
}

Preferences::Loaded MemoryPreferences::ReadStorage() {
    std::lock_guard lock(storageMutex_);
    return {stored_, false};
}

bool MemoryPreferences::WriteStorage(const PreferenceEntries& entries, std::string& error) {
    std::lock_guard lock(storageMutex_);
    // A simulated failure leaves both the snapshot and the write count untouched.
    if (failWrites_) {
        error = "simulated storage failure";
        return false;
    }
    stored_ = entries;
    ++writeCount_;
    return true;
}

}  // namespace engine
