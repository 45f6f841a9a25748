#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/assets/sprite.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/sound_asset.h"
#include "engine/core/engine.h"

// Reads one configuration data file and remembers the first problem, named by the file and
// the field ("config/CarConfigCollection.json: ListCars[2].spriteCarReviewGarage: ...").
// Every read after a problem does nothing, so a reader can read on and check Ok() once.
class ConfigReader {
public:
    using Json = nlohmann::json;

    ConfigReader(engine::Engine& engine, std::string file) : engine_(engine), file_(std::move(file)) {}

    bool Ok() const { return error_.empty(); }
    const std::string& Error() const { return error_; }
    const std::string& File() const { return file_; }
    engine::Engine& Engine() const { return engine_; }

    // Where the reads below are; restored when the scope ends.
    class Scope {
    public:
        Scope(ConfigReader& reader, std::string_view field);
        Scope(ConfigReader& reader, std::size_t index);
        ~Scope() { reader_.path_.resize(size_); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        ConfigReader& reader_;
        std::size_t size_;
    };

    // The member `key` of `object`: required unless a fallback is given.
    const Json* Member(const Json& object, std::string_view key, bool required = true);
    bool Bool(const Json& object, std::string_view key, bool& out, bool required = false);
    // A whole number in the int range; written as 3, 3.0 or 3e0 alike, never 3.5.
    bool Int(const Json& object, std::string_view key, int& out, bool required = false);
    // Any finite number that a float holds, whole or fractional.
    bool Float(const Json& object, std::string_view key, float& out, bool required = false);
    bool String(const Json& object, std::string_view key, std::string& out, bool required = false);
    // Named assets. Absent, null or "" leaves `out` empty, which is "missing" when the asset is
    // required; a name that finds nothing is always a problem.
    bool Sprite(const Json& object, std::string_view key, engine::SpritePtr& out, bool required = false);
    bool Sound(const Json& object, std::string_view key, engine::SoundAssetPtr& out, bool required = false);
    bool Clip(const Json& object, std::string_view key, std::shared_ptr<const engine::AudioClip>& out,
              bool required = false);
    bool Template(const Json& object, std::string_view key, std::shared_ptr<const engine::Template>& out,
                  bool required = false);

    // `value`, at the current place, as a whole number from `min` to `max` (3.0 counts, 3.5
    // does not). False, with the problem, for anything else.
    bool Whole(const Json& value, std::int64_t min, std::int64_t max, std::int64_t& out);
    // An enumeration written as its name (`parse` gives nothing for an unknown one) or as its
    // number, 0 to count - 1; anything else fails with `problem`.
    template <class E, class Parse>
    bool Enum(const Json& object, std::string_view key, E& out, int count, Parse&& parse, std::string_view problem) {
        const Json* value = Member(object, key);
        if (!value) return false;
        Scope at(*this, key);
        if (value->is_string()) {
            if (const std::optional<E> parsed = parse(value->template get_ref<const std::string&>())) {
                out = *parsed;
                return true;
            }
        } else if (const std::optional<std::int64_t> number = WholeValue(*value); number && *number >= 0 && *number < count) {
            out = static_cast<E>(*number);
            return true;
        }
        return Fail(problem);
    }

    // The list `key` of `object`: `read(entry)` runs for each entry, at that entry's place,
    // until one fails. False when the list is missing, is not a list or an entry failed.
    template <class Read>
    bool List(const Json& object, std::string_view key, Read&& read) {
        const Json* list = Member(object, key);
        if (!list) return false;
        Scope inList(*this, key);
        if (!list->is_array()) return Fail("expected a list");
        for (std::size_t i = 0; i < list->size() && Ok(); ++i) {
            Scope at(*this, i);
            if (!read((*list)[i])) break;
        }
        return Ok();
    }
    // Reads the whole number `key` (required) and fails when `seen` already holds it.
    bool DistinctId(const Json& object, std::string_view key, int& out, std::set<int>& seen);

    bool Fail(std::string_view problem);

private:
    // A number as a whole number, when it is one and fits 64 bits.
    static std::optional<std::int64_t> WholeValue(const Json& value);
    // The asset name under `key`: null when absent, null or "" ("missing" if required).
    const std::string* Name(const Json& object, std::string_view key, bool required);

    engine::Engine& engine_;
    std::string file_;
    std::string path_;
    std::string error_;
};
