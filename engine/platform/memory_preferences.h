#pragma once

#include "engine/platform/preferences.h"

namespace engine {

// Preferences whose "storage" is a snapshot in memory, for tests.
class MemoryPreferences final : public Preferences {
public:
    MemoryPreferences();
    explicit MemoryPreferences(PreferenceEntries stored);

    // As if the process died now and started again: unsaved changes are gone, the last
    // flushed values are back.
    void SimulateCrash();

    // What reached storage, and how many writes did.
    PreferenceEntries Stored() const;
    int WriteCount() const;
    // Makes later writes fail (full disk) until called with false.
    void SetFailWrites(bool fail);

protected:
    Loaded ReadStorage() override;
    bool WriteStorage(const PreferenceEntries& entries, std::string& error) override;

private:
    mutable std::mutex storageMutex_;
    PreferenceEntries stored_;
    int writeCount_ = 0;
    bool failWrites_ = false;
};

}  // namespace engine
