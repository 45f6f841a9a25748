/*
 * Reads typed values out of JSON while tracking the current place in path_, so that an error can
 * name the exact field. The typed readers fetch their value through Member, directly or by way of
 * Name or Int, then open a Scope on the key and check the value before storing it. Fail records
 * the first problem in error_, and from then on Member returns null, which stops later reads.
 * Asset readers look the name up in the engine's asset database or template registry.
 */
#include "2_Toolkit/Database/ConfigReader.h"

#include <cmath>
#include <limits>

#include "engine/assets/asset_database.h"
#include "engine/core/template_registry.h"

// Remembers the old length so the destructor can cut the path back. With path_ at "ListCars[2]",
// size_ is 11 and the field "id" makes it "ListCars[2].id". Scopes must therefore end in the
// reverse of the order they began.
ConfigReader::Scope::Scope(ConfigReader& reader, std::string_view field) : reader_(reader), size_(reader.path_.size()) {
    if (!reader_.path_.empty()) reader_.path_ += '.';
    reader_.path_ += field;
}

ConfigReader::Scope::Scope(ConfigReader& reader, std::size_t index) : reader_(reader), size_(reader.path_.size()) {
    reader_.path_ += "[" + std::to_string(index) + "]";
}

// Keeps the first problem and ignores later ones. The result is always false so that a reader can
// fail and return in one statement.
bool ConfigReader::Fail(std::string_view problem) {
    if (!error_.empty()) return false;
    error_ = file_ + ": " + (path_.empty() ? std::string() : path_ + ": ") + std::string(problem);
    return false;
}

// Null has two meanings: an optional member is absent, or the reader has failed. Callers tell them
// apart with Ok().
const ConfigReader::Json* ConfigReader::Member(const Json& object, std::string_view key, bool required) {
    if (!Ok()) return nullptr;
    if (!object.is_object()) {
        Fail("expected an object");
        return nullptr;
    }
    auto it = object.find(std::string(key));
    if (it == object.end()) {
        if (required) {
            // The key joins the path only for this message, so the error names the missing field
            // and not just the object around it.
            Scope at(*this, key);
            Fail("missing");
        }
        return nullptr;
    }
    return &*it;
}

bool ConfigReader::Bool(const Json& object, std::string_view key, bool& out, bool required) {
    const Json* value = Member(object, key, required);
    // An absent optional field counts as success and leaves out untouched, so the caller's initial
    // value serves as the fallback.
    if (!value) return Ok();
    Scope at(*this, key);
    if (!value->is_boolean()) return Fail("expected true or false");
    out = value->get<bool>();
    return true;
}

std::optional<std::int64_t> ConfigReader::WholeValue(const Json& value) {
    // Unsigned values come first because is_number_integer is true for them as well; one above the
    // signed maximum would not survive the conversion.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
        return static_cast<std::int64_t>(number);
    }
    if (value.is_number_integer()) return value.get<std::int64_t>();
    if (!value.is_number_float()) return std::nullopt;
    const double number = value.get<double>();
    // -2^63 and 2^63 are exact doubles: a whole value in between converts without loss.
    constexpr double kLimit = 9223372036854775808.0;
    // The lower bound is included and the upper is not: -2^63 fits a signed 64-bit integer, while
    // 2^63 is one more than its maximum.
    if (!std::isfinite(number) || std::trunc(number) != number || number < -kLimit || number >= kLimit)
        return std::nullopt;
    return static_cast<std::int64_t>(number);
}

bool ConfigReader::Whole(const Json& value, std::int64_t min, std::int64_t max, std::int64_t& out) {
    if (!value.is_number()) return Fail("expected a whole number");
    if (value.is_number_float()) {
        // Separates the two messages: 3.5 is not whole, while 1e30 is whole but too large and
        // falls through to the range error below.
        const double number = value.get<double>();
        if (std::isfinite(number) && std::trunc(number) != number) return Fail("expected a whole number");
    }
    const std::optional<std::int64_t> number = WholeValue(value);
    if (!number || *number < min || *number > max) return Fail("number out of range");
    out = *number;
    return true;
}

bool ConfigReader::Int(const Json& object, std::string_view key, int& out, bool required) {
    const Json* value = Member(object, key, required);
    if (!value) return Ok();
    Scope at(*this, key);
    std::int64_t number = 0;
    if (!Whole(*value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), number)) return false;
    out = static_cast<int>(number);
    return true;
}

bool ConfigReader::DistinctId(const Json& object, std::string_view key, int& out, std::set<int>& seen) {
    if (!Int(object, key, out, true)) return false;
    // insert reports false in second when the id is already there. With ids 4, 7, 4 the third read
    // fails, though out has already been set to 4.
    if (seen.insert(out).second) return true;
    Scope at(*this, key);
    return Fail("this id is listed twice");
}

bool ConfigReader::Float(const Json& object, std::string_view key, float& out, bool required) {
    const Json* value = Member(object, key, required);
    if (!value) return Ok();
    Scope at(*this, key);
    if (!value->is_number()) return Fail("expected a number");
    const double number = value->get<double>();
    // Checked as a double before narrowing, since converting a value beyond the float range is
    // undefined. 1e39 is refused here.
    if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max())
        return Fail("number out of range");
    out = static_cast<float>(number);
    return true;
}

bool ConfigReader::String(const Json& object, std::string_view key, std::string& out, bool required) {
    const Json* value = Member(object, key, required);
    if (!value) return Ok();
    Scope at(*this, key);
    if (!value->is_string()) return Fail("expected text");
    out = value->get<std::string>();
    return true;
}

const std::string* ConfigReader::Name(const Json& object, std::string_view key, bool required) {
    const Json* value = Member(object, key, required);
    if (!value) return nullptr;
    Scope at(*this, key);
    if (value->is_null() || (value->is_string() && value->get_ref<const std::string&>().empty())) {
        if (required) Fail("missing");
        return nullptr;
    }
    if (!value->is_string()) {
        Fail("expected an asset name");
        return nullptr;
    }
    // Points into the JSON value itself, so it is valid only while that document lives unchanged;
    // the asset readers use it at once.
    return value->get_ptr<const std::string*>();
}

bool ConfigReader::Sprite(const Json& object, std::string_view key, engine::SpritePtr& out, bool required) {
    const std::string* name = Name(object, key, required);
    // No name is success for an unset optional asset and failure otherwise; Ok() gives the right
    // answer for both.
    if (!name) return Ok();
    auto found = engine_.Service<engine::AssetDatabase>().FindSprite(*name);
    Scope at(*this, key);
    if (!found) return Fail("no picture named \"" + *name + "\"");
    out = found.Value();
    return true;
}

bool ConfigReader::Sound(const Json& object, std::string_view key, engine::SoundAssetPtr& out, bool required) {
    const std::string* name = Name(object, key, required);
    if (!name) return Ok();
    auto found = engine_.Service<engine::AssetDatabase>().FindSound(*name);
    Scope at(*this, key);
    if (!found) return Fail("no sound named \"" + *name + "\"");
    out = found.Value();
    return true;
}

bool ConfigReader::Clip(const Json& object, std::string_view key, std::shared_ptr<const engine::AudioClip>& out,
                        bool required) {
    const std::string* name = Name(object, key, required);
    if (!name) return Ok();
    auto found = engine_.Service<engine::AssetDatabase>().FindClip(*name);
    Scope at(*this, key);
    if (!found) return Fail("no clip named \"" + *name + "\"");
    // Wraps the found clip in a new shared object on each call, so two fields naming the same clip
    // do not share a pointer.
    out = std::make_shared<const engine::AudioClip>(found.Value());
    return true;
}

bool ConfigReader::Template(const Json& object, std::string_view key, std::shared_ptr<const engine::Template>& out,
                            bool required) {
    const std::string* name = Name(object, key, required);
    if (!name) return Ok();
    // Assigned before the check, so an unknown name leaves out null, whereas the other asset
    // readers leave it as it was.
    out = engine_.Service<engine::TemplateRegistry>().Find(*name);
    Scope at(*this, key);
    if (!out) return Fail("no template named \"" + *name + "\"");
    return true;
}
