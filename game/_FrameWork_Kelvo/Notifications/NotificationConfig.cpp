/*
 * Fills the notification configuration from JSON, entry by entry, and finds entries by kind. The
 * helpers pass problems to the shared reader, and Scope objects mark the key or index being read.
 * Callers look at reader.Ok() instead of each helper's result, and the list loop stops at the
 * first failure.
 */
#include "_FrameWork_Kelvo/Notifications/NotificationConfig.h"

#include <limits>

namespace {

// Adds a non-empty rule to the reader's own check of the field. The scope is opened just for that
// message, so it is tied to the key.
bool RequiredText(ConfigReader& reader, const ConfigReader::Json& json, std::string_view key, std::string& out) {
    if (!reader.String(json, key, out, true)) return false;
    if (!out.empty()) return true;
    ConfigReader::Scope at(reader, key);
    return reader.Fail("must not be empty");
}

bool ReadType(ConfigReader& reader, const ConfigReader::Json& json, NotiType& out) {
    return reader.Enum(json, "notiType", out, kNotiTypeCount, ParseNotiType, "not a notification kind");
}

// An absent or null pattern is accepted and leaves the list empty. Numbers are appended as they
// are read, so a bad item leaves the earlier ones in `out`.
bool ReadPattern(ConfigReader& reader, const ConfigReader::Json& json, std::vector<std::int64_t>& out) {
    const ConfigReader::Json* value = reader.Member(json, "virationPattern", false);
    if (!value || value->is_null()) return reader.Ok();
    ConfigReader::Scope at(reader, "virationPattern");
    if (!value->is_array()) return reader.Fail("expected a list of whole numbers");
    for (std::size_t i = 0; i < value->size(); ++i) {
        const ConfigReader::Json& item = (*value)[i];
        if (!item.is_number()) return reader.Fail("expected a list of whole numbers");
        // Opened after the type test: a non-number is reported against the whole list, while a
        // number that Whole refuses is reported against its index.
        ConfigReader::Scope atItem(reader, i);
        std::int64_t number = 0;
        if (!reader.Whole(item, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(), number))
            return false;
        out.push_back(number);
    }
    return true;
}

}  // namespace

bool NotificationConfig::NotiData::Read(ConfigReader& reader, const ConfigReader::Json& json) {
    if (!json.is_object()) return reader.Fail("expected an object");
    // The && chain stops at the first bad field. Its result is dropped because the function
    // answers with reader.Ok() at the end.
    RequiredText(reader, json, "channelID", channelID) && RequiredText(reader, json, "channelName", channelName) &&
        RequiredText(reader, json, "channelDes", channelDes);
    reader.Bool(json, "canShowBadge", canShowBadge);
    reader.Bool(json, "canBypassDnd", canBypassDnd);
    reader.Bool(json, "enableLights", enableLights);
    reader.Bool(json, "enableVibration", enableVibration);
    ReadPattern(reader, json, virationPattern);
    reader.Int(json, "explicitID", explicitID);
    reader.String(json, "title", title);
    reader.String(json, "content", content);
    reader.String(json, "group", group);
    reader.String(json, "smallIconName", smallIconName);
    reader.String(json, "largeIconName", largeIconName);
    if (reader.Ok()) ReadType(reader, json, notiType);
    return reader.Ok();
}

// The pointer refers into dataList, so adding entries can invalidate it.
const NotificationConfig::NotiData* NotificationConfig::FindByType(::NotiType type) const {
    for (const NotiData& entry : dataList)
        if (entry.NotiType() == type) return &entry;
    return nullptr;
}

bool NotificationConfig::Read(ConfigReader& reader, const ConfigReader::Json& json) {
    const ConfigReader::Json* list = reader.Member(json, "dataList");
    if (!list) return false;
    ConfigReader::Scope inList(reader, "dataList");
    if (!list->is_array()) return reader.Fail("expected a list");
    for (std::size_t i = 0; i < list->size() && reader.Ok(); ++i) {
        ConfigReader::Scope at(reader, i);
        NotiData entry;
        // An entry is stored after it has been read completely. Those before a failing one stay in
        // the list although the result is false.
        if (entry.Read(reader, (*list)[i])) dataList.push_back(std::move(entry));
    }
    return reader.Ok();
}
