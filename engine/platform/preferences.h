#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

using PreferenceValue = std::variant<int, float, std::string>;
using PreferenceEntries = std::map<std::string, PreferenceValue, std::less<>>;

// The player's preferences: a small persistent key -> value store. A key holds one value of
// one type; the last Set wins, and a Get of another type gives the default. Keys are any
// valid UTF-8 text (they never name files). Floats come back bit-exact.
//
// Changes live in memory until they reach storage, which happens only:
//   - on Save(), and
//   - on FlushIfDirty(), which the engine calls once at the end of every frame, when the
//     application is paused and at shutdown (through FlushCurrentIfDirty()).
// A crash loses at most the changes since the last of these. Destroying a store does not
// write it.
//
// Safe to use from any thread. Backends: FilePreferences (the game) and MemoryPreferences
// (tests).
class Preferences {
public:
    virtual ~Preferences() = default;
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    // Keys or strings that are not valid UTF-8, and NaN or infinite floats, cannot be stored:
    // the call logs an error and changes nothing.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes everything now. False (and an error in the log) if storage failed; the changes
    // stay pending and the next flush tries again.
    bool Save();
    // Writes only if something changed since the last write. True when nothing was pending.
    bool FlushIfDirty();
    bool IsDirty() const;

    PreferenceEntries Entries() const;

    // The store the game uses: the innermost ScopedPreferences, else a FilePreferences in
    // DefaultDataDir(), made on first use.
    static Preferences& Current();
    // The frame loop's hook: flushes the current store, but never makes the default one just
    // to find it has nothing to write.
    static bool FlushCurrentIfDirty();

protected:
    Preferences() = default;

    struct Loaded {
        PreferenceEntries entries;
        bool rewrite = false;  // storage held bad parts: write the cleaned entries soon
    };

    // Reads storage into memory, dropping unsaved changes. Backends call it from their
    // constructor, once their storage is ready.
    void Load();

    // Backends report their own read problems; nothing here may throw.
    virtual Loaded ReadStorage() = 0;
    // False and a reason in `error` if the entries did not reach storage.
    virtual bool WriteStorage(const PreferenceEntries& entries, std::string& error) = 0;

private:
    void Set(std::string_view key, PreferenceValue value);
    bool WriteLocked();

    mutable std::mutex mutex_;
    PreferenceEntries entries_;
    bool dirty_ = false;
    bool lastWriteFailed_ = false;  // log a failing storage once, not every frame
};

// Makes `preferences` the current store for its lifetime (tests, tools); nests.
class ScopedPreferences {
public:
    explicit ScopedPreferences(Preferences& preferences);
    ~ScopedPreferences();
    ScopedPreferences(const ScopedPreferences&) = delete;
    ScopedPreferences& operator=(const ScopedPreferences&) = delete;

private:
    Preferences* previous_;
};

}  // namespace engine
