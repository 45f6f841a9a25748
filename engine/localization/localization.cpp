/*
 * Keeps the languages on offer and their text tables, and answers text lookups with a fallback.
 * AddLocale and Load fill two lists: entries_ owns each Locale and never shrinks, while available_
 * points into it and holds the ordered choice open to the player. Text access checks IsAvailable
 * first and then calls FindEntry, which is why the entry found is used without a null check. Load
 * validates the whole index before it touches either list, then rebuilds available_ and refills
 * the tables in place.
 */
#include "engine/localization/localization.h"

#include <algorithm>
#include <cctype>

#include "engine/assets/asset_database.h"
#include "engine/platform/log.h"

namespace engine {

namespace {
constexpr std::size_t kMaxCodeLength = 16;
}

Localization::Localization(Engine& /*engine*/) {}
Localization::Localization() = default;
Localization::~Localization() = default;

// Load builds a file name from the code, and since '/' and '.' are refused here, a code cannot
// point into another folder. The length limit counts bytes.
bool Localization::IsValidCode(std::string_view code) {
    if (code.empty() || code.size() > kMaxCodeLength) return false;
    return std::all_of(code.begin(), code.end(), [](char c) {
        // The cast matters: isalnum is undefined for negative values, which a plain char can hold
        // for bytes above 127.
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
    });
}

const Locale* Localization::AddLocale(std::string code, std::string name) {
    if (!IsValidCode(code)) {
        Log::Warning("Localization: invalid language code {0}", QuoteForLog(code));
        return nullptr;
    }
    // Searches entries_ rather than available_, so a language dropped by an earlier Load gets its
    // old Locale object back and pointers kept since then become selectable again.
    for (auto& entry : entries_) {
        if (entry->locale->code_ != code) continue;
        entry->locale->name_ = std::move(name);
        if (!IsAvailable(entry->locale.get())) available_.push_back(entry->locale.get());
        if (!selected_) selected_ = entry->locale.get();
        return entry->locale.get();
    }
    // Entry and Locale are each allocated on their own, so growth of entries_ moves only the
    // owning pointers and the Locale addresses handed out stay valid.
    auto entry = std::make_unique<Entry>();
    entry->locale = std::make_unique<Locale>(std::move(code), std::move(name));
    const Locale* locale = entry->locale.get();
    entries_.push_back(std::move(entry));
    available_.push_back(locale);
    // The first language becomes the selection directly, without raising SelectedLocaleChanged.
    if (!selected_) selected_ = locale;
    return locale;
}

const Locale* Localization::GetLocale(int index) const {
    // With no languages, index 0 gives null too, which GetString relies on when it asks for the
    // default.
    if (index < 0 || static_cast<std::size_t>(index) >= available_.size()) return nullptr;
    return available_[static_cast<std::size_t>(index)];
}

const Locale* Localization::FindLocale(std::string_view code) const {
    for (const Locale* locale : available_)
        if (locale->Code() == code) return locale;
    return nullptr;
}

bool Localization::IsAvailable(const Locale* locale) const {
    return locale && std::find(available_.begin(), available_.end(), locale) != available_.end();
}

bool Localization::SetSelectedLocale(const Locale* locale) {
    if (!IsAvailable(locale)) {
        Log::Warning("Localization: cannot select a language that is not in the list");
        return false;
    }
    if (locale == selected_) return true;
    // Stored before the event is raised, so a listener that calls GetString(key) already reads the
    // new language.
    selected_ = locale;
    SelectedLocaleChanged.Raise(locale);
    return true;
}

// Compares addresses only and never dereferences the argument, so null or a foreign pointer just
// finds nothing.
Localization::Entry* Localization::FindEntry(const Locale* locale) {
    for (auto& entry : entries_)
        if (entry->locale.get() == locale) return entry.get();
    return nullptr;
}

const Localization::Entry* Localization::FindEntry(const Locale* locale) const {
    for (const auto& entry : entries_)
        if (entry->locale.get() == locale) return entry.get();
    return nullptr;
}

void Localization::SetString(const Locale* locale, std::string key, std::string text) {
    if (!IsAvailable(locale)) return;
    FindEntry(locale)->strings[std::move(key)] = std::move(text);
}

// The result points into the entry's map. It holds until Load clears that table, and a later
// SetString for the same key changes the text behind it.
const std::string* Localization::Lookup(const Locale* locale, std::string_view key) const {
    if (!IsAvailable(locale)) return nullptr;
    const Entry* entry = FindEntry(locale);
    auto it = entry->strings.find(key);
    return it == entry->strings.end() ? nullptr : &it->second;
}

bool Localization::HasString(std::string_view key, const Locale* locale) const { return Lookup(locale, key) != nullptr; }

// An empty text counts as found and stops the search. For example, with "en" listed first, a key
// absent from "vi" gives the English text, and one absent from both gives the marked key.
std::string Localization::GetString(std::string_view key, const Locale* locale) const {
    if (const std::string* text = Lookup(locale, key)) return *text;
    if (const std::string* text = Lookup(GetLocale(0), key)) return *text;
    // Remembered by key alone: a key missing in two languages is logged once, until Load empties
    // the set.
    if (warned_.find(key) == warned_.end()) {
        warned_.emplace(key);
        Log::Warning("Localization: no text for key {0} in {1} or the default language", QuoteForLog(key),
                     QuoteForLog(locale ? locale->Code() : std::string("(none)")));
    }
    return MissingText(key);
}

std::string Localization::MissingText(std::string_view key) {
    // Built by appending: GCC 12 at -O3 warns falsely on "#" + std::string.
    std::string text;
    text.reserve(key.size() + 2);
    text.push_back('#');
    text.append(key);
    text.push_back('#');
    return text;
}

Result<std::size_t> Localization::Load(AssetDatabase& assets, std::string_view folder) {
    // Adds the slash only where needed: "localization" becomes "localization/", "data/" stays as
    // it is, and an empty folder adds nothing to the file names.
    const std::string base = std::string(folder) + (folder.empty() || folder.back() == '/' ? "" : "/");
    auto index = assets.LoadJson(base + "locales.json");
    if (!index) return Result<std::size_t>::Failure("localisation: " + index.Error());
    const nlohmann::json& j = index.Value();
    auto list = j.is_object() ? j.find("locales") : j.end();
    if (!j.is_object() || list == j.end() || !list->is_array() || list->empty()) {
        Log::Error("Localization: {0} must hold a non-empty \"locales\" list", QuoteForLog(base + "locales.json"));
        return Result<std::size_t>::Failure("localisation: " + base + "locales.json has no \"locales\" list");
    }
    // Validate everything before changing anything.
    std::vector<std::pair<std::string, std::string>> wanted;
    for (const nlohmann::json& item : *list) {
        auto code = item.is_object() ? item.find("code") : item.end();
        auto name = item.is_object() ? item.find("name") : item.end();
        if (!item.is_object() || code == item.end() || !code->is_string() || name == item.end() || !name->is_string() ||
            !IsValidCode(code->get_ref<const std::string&>())) {
            Log::Error("Localization: every entry of {0} needs a valid \"code\" and a \"name\"",
                       QuoteForLog(base + "locales.json"));
            return Result<std::size_t>::Failure("localisation: bad entry in " + base + "locales.json");
        }
        const std::string& c = code->get_ref<const std::string&>();
        // A repeated code would make AddLocale return the same entry twice, and the second pass
        // below would clear and refill it.
        if (std::any_of(wanted.begin(), wanted.end(), [&](const auto& w) { return w.first == c; })) {
            Log::Error("Localization: language {0} listed twice in {1}", QuoteForLog(c), QuoteForLog(base + "locales.json"));
            return Result<std::size_t>::Failure("localisation: language " + c + " listed twice in " + base +
                                                "locales.json");
        }
        wanted.emplace_back(c, name->get_ref<const std::string&>());
    }

    // Only the list is emptied. selected_ may point to an unlisted entry until the check after the
    // loop.
    available_.clear();
    for (auto& [code, name] : wanted) {
        // Cannot give null here, as each code passed IsValidCode above.
        const Locale* locale = AddLocale(code, name);
        Entry* entry = FindEntry(locale);
        // Cleared before the file is read, so keys dropped from the file vanish and a failed read
        // leaves an empty table instead of old texts.
        entry->strings.clear();
        auto table = assets.LoadJson(base + code + ".json");
        if (!table) continue;  // logged by the asset database; the language falls back
        if (!table.Value().is_object()) {
            Log::Error("Localization: {0} must map keys to texts", QuoteForLog(base + code + ".json"));
            continue;
        }
        for (const auto& [key, text] : table.Value().items()) {
            if (text.is_string()) entry->strings[key] = text.get<std::string>();
            else Log::Warning("Localization: key {0} of {1} is not a text; skipped", QuoteForLog(key), QuoteForLog(code));
        }
    }
    // The event is raised here only if the selected language left the list. front() exists because
    // an empty list was refused earlier.
    if (!IsAvailable(selected_)) {
        selected_ = nullptr;
        SetSelectedLocale(available_.front());
    }
    warned_.clear();
    return Result<std::size_t>::Success(available_.size());
}

}  // namespace engine
