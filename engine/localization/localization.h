#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/events/event.h"
#include "engine/localization/locale.h"
#include "engine/platform/result.h"

namespace engine {

class AssetDatabase;

// The game's languages and their texts.
//
// Languages come in a fixed order; the first is the default and the fallback. The selected
// language starts as the first one. Texts are looked up by key in the selected language,
// then in the first; a key found in neither gives "#key#" (so it shows on screen) and one
// warning in the log per key.
//
// Data files (folder "localization" of the assets unless told otherwise):
//   locales.json   {"locales": [{"code": "en", "name": "English"}, {"code": "vi", ...}]}
//   <code>.json    {"key": "text", ...} for each listed language
// Codes are 1 to 16 letters, digits, '-' or '_'.
class Localization final : public EngineService {
public:
    explicit Localization(Engine& engine);
    Localization();
    ~Localization() override;

    // Adds a language at the end of the list, or gives the existing entry with that code
    // (its name updated). Null for an invalid code.
    const Locale* AddLocale(std::string code, std::string name);
    const std::vector<const Locale*>& AvailableLocales() const { return available_; }
    // Null when the index is outside the list.
    const Locale* GetLocale(int index) const;
    const Locale* FindLocale(std::string_view code) const;

    // Null only while no language exists.
    const Locale* SelectedLocale() const { return selected_; }
    // Selects an entry of AvailableLocales(); anything else is refused (false, warning).
    // Raises SelectedLocaleChanged when the selection changes.
    bool SetSelectedLocale(const Locale* locale);
    bool SelectLocale(int index) { return SetSelectedLocale(GetLocale(index)); }
    Event<const Locale*> SelectedLocaleChanged;

    // Texts. Setting into a locale that is not listed does nothing.
    void SetString(const Locale* locale, std::string key, std::string text);
    std::string GetString(std::string_view key) const { return GetString(key, selected_); }
    // In `locale`, then the first language; "#key#" when neither has it.
    std::string GetString(std::string_view key, const Locale* locale) const;
    // True when `locale` itself (no fallback) has the key.
    bool HasString(std::string_view key, const Locale* locale) const;
    static std::string MissingText(std::string_view key);

    // Reads the data files above. Languages already known by code keep their entries (and
    // so their identity); their texts are replaced. Languages no longer listed leave the
    // list (a pointer to one stays valid but is not selectable). A language whose text file
    // is missing or bad stays listed with no texts (it falls back), and the problem is
    // logged. Fails, changing nothing, when locales.json is missing or malformed.
    Result<std::size_t> Load(AssetDatabase& assets, std::string_view folder = "localization");

    static bool IsValidCode(std::string_view code);

private:
    struct Entry {
        std::unique_ptr<Locale> locale;
        std::map<std::string, std::string, std::less<>> strings;
    };
    Entry* FindEntry(const Locale* locale);
    const Entry* FindEntry(const Locale* locale) const;
    const std::string* Lookup(const Locale* locale, std::string_view key) const;
    bool IsAvailable(const Locale* locale) const;

    std::vector<std::unique_ptr<Entry>> entries_;  // every entry ever made, listed or not
    std::vector<const Locale*> available_;
    const Locale* selected_ = nullptr;
    mutable std::set<std::string, std::less<>> warned_;
};

}  // namespace engine
