/*
 * Holds the untemplated part of record reading and writing: converting between text and JSON
 * values, reading numbers, and building errors that name the failing field. Nested reads share one
 * ReadContext, whose path grows as PathScope objects are created and shrinks as they are
 * destroyed.
 */
#include "engine/platform/json_record.h"

#include <cmath>

namespace engine::json_detail {

// Copies the path at once, because the enclosing scopes cut it back as the failed read returns.
bool ReadContext::Fail(std::string_view problem) {
    error = "field '" + path + "': " + std::string(problem);
    return false;
}

bool ReadContext::WrongKind(std::string_view expected, const Json& found) {
    return Fail("expected " + std::string(expected) + ", got " + found.type_name());
}

// size_ is the length before the append and the destructor cuts back to it, so scopes have to end
// in reverse order: .radius, then [2], then wheels.
PathScope::PathScope(ReadContext& context, std::string_view field) : context_(context), size_(context.path.size()) {
    if (!context_.path.empty()) context_.path += '.';
    context_.path += field;
}

PathScope::PathScope(ReadContext& context, std::size_t index) : context_(context), size_(context.path.size()) {
    context_.path += '[' + std::to_string(index) + ']';
}

PathScope::~PathScope() { context_.path.resize(size_); }

namespace {

bool ReadNumber(const Json& in, double& out, ReadContext& context) {
    if (!in.is_number()) return context.WrongKind("a number", in);
    const double value = in.get<double>();
    if (!std::isfinite(value)) return context.Fail("number out of range");
    out = value;
    return true;
}

}  // namespace

bool ReadFloat(const Json& in, float& out, ReadContext& context) {
    if (in.is_null()) return true;
    double value = 0;
    if (!ReadNumber(in, value, context)) return false;
    // 1e300 is a finite double but beyond float range, so it fails here.
    const std::optional<float> narrowed = json_number::JsonToFloat(value);
    if (!narrowed) return context.Fail("number out of range for a float");
    out = *narrowed;
    return true;
}

bool ReadDouble(const Json& in, double& out, ReadContext& context) {
    return in.is_null() || ReadNumber(in, out, context);
}

bool Parse(std::string_view text, Json& out, std::string& error) {
    try {
        out = Json::parse(text.begin(), text.end());
        return true;
    } catch (const Json::parse_error& e) {
        // The exception's own message can quote the input, so the position alone is passed on.
        error = "not valid JSON (at byte " + std::to_string(e.byte) + ")";
    } catch (const std::exception&) {
        error = "not valid JSON";
    }
    return false;
}

std::string Dump(const Json& value, bool pretty) {
    // Invalid UTF-8 in a string becomes U+FFFD instead of an exception.
    return value.dump(pretty ? 2 : -1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace engine::json_detail
