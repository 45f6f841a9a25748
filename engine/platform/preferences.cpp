/*
 * Keeps typed key-value entries in memory and hands them as a whole to a subclass's storage. Set
 * and the delete methods change entries_ under mutex_ and mark dirty_; Save and FlushIfDirty pass
 * the full set to WriteStorage, and Load replaces it with what ReadStorage returns. Current
 * chooses the instance to use: a scoped override if there is one, otherwise a default built on
 * first use.
 */
#include "engine/platform/preferences.h"

#include "engine/platform/observations.h"

#include <atomic>
#include <bit>
#include <cstdint>
#include <cmath>
#include <memory>

#include "engine/platform/data_dir.h"
#include "engine/platform/file_preferences.h"
#include "engine/platform/log.h"
#include "engine/platform/utf8.h"

namespace engine {
namespace {

std::atomic<Preferences*> g_override{nullptr};
std::atomic<Preferences*> g_default{nullptr};
std::mutex g_defaultMutex;

// Gives null both for a missing key and for a value of another type, so GetInt on a key that holds
// a float returns the caller's default. The pointer leads into the map, so callers hold mutex_
// until they have copied the value.
template <class T>
const T* Find(const PreferenceEntries& entries, std::string_view key) {
    const auto it = entries.find(key);
    return it == entries.end() ? nullptr : std::get_if<T>(&it->second);
}

// Floats are compared by bits: 0.0f and -0.0f are equal under ==, yet replacing one with the other
// counts as a change. The index check keeps int 1 and float 1.0 apart.
bool SameValue(const PreferenceValue& a, const PreferenceValue& b) {
    if (a.index() != b.index()) return false;
    if (const float* number = std::get_if<float>(&a))
        return std::bit_cast<std::uint32_t>(*number) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    return a == b;
}

}  // namespace

// All checks run before the lock is taken, and a refused value leaves any earlier entry for the
// key in place.
void Preferences::Set(std::string_view key, PreferenceValue value) {
    if (!IsValidUtf8(key)) {
        Log::Error("Preferences: a key that is not valid UTF-8 was not stored");
        return;
    }
    if (const auto* text = std::get_if<std::string>(&value); text && !IsValidUtf8(*text)) {
        Log::Error("Preferences: the string for key " + QuoteForLog(key) + " is not valid UTF-8 and was not stored");
        return;
    }
    if (const auto* number = std::get_if<float>(&value); number && !std::isfinite(*number)) {
        Log::Error("Preferences: key " + QuoteForLog(key) + ": a NaN or infinite float cannot be stored");
        return;
    }
    std::lock_guard lock(mutex_);
    const auto it = entries_.find(key);
    if (it == entries_.end()) {
        entries_.emplace(std::string(key), std::move(value));
        dirty_ = true;
        return;
    }
    // Setting what is already there leaves nothing to write (the frame loop flushes often).
    if (SameValue(it->second, value)) return;
    it->second = std::move(value);
    dirty_ = true;
}

void Preferences::SetInt(std::string_view key, int value) {
    Set(key, value);
    // Emitted once Set has released mutex_, so the observer does not run under the lock.
    Observations::Emit("pref_written", {{"key", std::string(key)}});
}
void Preferences::SetFloat(std::string_view key, float value) {
    Set(key, value);
    Observations::Emit("pref_written", {{"key", std::string(key)}});
}
// Keys only: values may be private to the player.
void Preferences::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
    Observations::Emit("pref_written", {{"key", std::string(key)}});
}

int Preferences::GetInt(std::string_view key, int defaultValue) const {
    std::lock_guard lock(mutex_);
    const int* value = Find<int>(entries_, key);
    return value ? *value : defaultValue;
}

float Preferences::GetFloat(std::string_view key, float defaultValue) const {
    std::lock_guard lock(mutex_);
    const float* value = Find<float>(entries_, key);
    return value ? *value : defaultValue;
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const {
    std::lock_guard lock(mutex_);
    const std::string* value = Find<std::string>(entries_, key);
    return value ? *value : std::string(defaultValue);
}

bool Preferences::HasKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    // True whatever type the value has, even where a getter of another type would return its
    // default.
    return entries_.find(key) != entries_.end();
}

void Preferences::DeleteKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    const auto it = entries_.find(key);
    // Deleting an absent key leaves dirty_ as it was, so it causes no write.
    if (it == entries_.end()) return;
    entries_.erase(it);
    dirty_ = true;
}

void Preferences::DeleteAll() {
    std::lock_guard lock(mutex_);
    if (entries_.empty()) return;
    entries_.clear();
    dirty_ = true;
}

bool Preferences::Save() {
    std::lock_guard lock(mutex_);
    // Writes even when nothing has changed, unlike FlushIfDirty.
    return WriteLocked();
}

bool Preferences::FlushIfDirty() {
    std::lock_guard lock(mutex_);
    // Having nothing to write counts as success.
    return !dirty_ || WriteLocked();
}

bool Preferences::IsDirty() const {
    std::lock_guard lock(mutex_);
    return dirty_;
}

PreferenceEntries Preferences::Entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
}

// The caller must hold mutex_. It stays held during the write, so no change can slip in between
// storing the entries and clearing dirty_.
bool Preferences::WriteLocked() {
    std::string error;
    bool ok = false;
    try {
        ok = WriteStorage(entries_, error);
    } catch (const std::exception& e) {
        error = e.what();
    }
    if (ok) {
        dirty_ = false;
        lastWriteFailed_ = false;
        return true;
    }
    // Only the first failure in a row is logged, since frequent flushes would repeat the line; a
    // success re-arms it. dirty_ is not cleared, so the next flush tries pending changes again.
    if (!lastWriteFailed_) Log::Error("Preferences could not be saved: " + error);
    lastWriteFailed_ = true;
    return false;
}

void Preferences::Load() {
    Loaded loaded;
    try {
        loaded = ReadStorage();
    } catch (const std::exception& e) {
        Log::Error(std::string("Preferences could not be loaded: ") + e.what());
    }
    std::lock_guard lock(mutex_);
    entries_ = std::move(loaded.entries);
    // Storage can ask for a write-back through `rewrite`: the entries then start out dirty and go
    // out with the next flush.
    dirty_ = loaded.rewrite;
}

Preferences& Preferences::Current() {
    if (Preferences* scoped = g_override.load()) return *scoped;
    if (Preferences* made = g_default.load()) return *made;
    std::lock_guard lock(g_defaultMutex);
    // Checked again under the lock: two threads may both have seen null above, and the second must
    // use the instance the first one made.
    if (Preferences* made = g_default.load()) return *made;
    // Never destroyed: other threads and late shutdown code may still reach it.
    Preferences* made = new FilePreferences(DefaultDataDir());
    g_default.store(made);
    return *made;
}

bool Preferences::FlushCurrentIfDirty() {
    // Does not go through Current, which would create the default instance just to flush it; if
    // none exists there is nothing to save.
    Preferences* target = g_override.load();
    if (!target) target = g_default.load();
    return !target || target->FlushIfDirty();
}

// Only the address is kept, so `preferences` must outlive this object. Nested scopes must end in
// reverse order, as each restores the override it found.
ScopedPreferences::ScopedPreferences(Preferences& preferences) : previous_(g_override.exchange(&preferences)) {}

ScopedPreferences::~ScopedPreferences() { g_override.store(previous_); }

}  // namespace engine
