/*
 * Keeps the notification schedule in memory, mirrors it to a JSON file and marks entries delivered
 * as the local clock passes them. Construction loads the file and hooks two frame phases: input
 * delivers what is due, the end of the frame writes the file if the dirty flag is set, so several
 * changes in one frame cost one write. The earliest undelivered time is cached to keep idle frames
 * cheap, and code that removes or delivers pending entries must refresh it. Channels are not
 * stored, so they have to be registered in each run before anything can be scheduled.
 */
#include "engine/services/notifications/local_notifications.h"

#include <algorithm>
#include <climits>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/local_clock.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/file_preferences.h"
#include "engine/platform/log.h"
#include "engine/platform/observations.h"
#include "engine/platform/settings.h"
#include "engine/services/analytics/json_lines_file.h"

namespace engine {

namespace {

using Json = nlohmann::json;

constexpr int kFormatVersion = 1;

// Shared by the scheduled and delivered events. The time is called "due" here but "time" in the
// stored file, so this output cannot be fed back to ReadEntry.
nlohmann::ordered_json Describe(const ScheduledNotification& s) {
    return {{"id", s.id},
            {"due", s.notification.deliveryTime.ToString()},
            {"channel", s.notification.group},
            {"title", s.notification.title},
            {"body", s.notification.body}};
}

// A missing key or a value of another type reads as empty text, so a damaged optional field does
// not cost the whole entry.
std::string Text(const Json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// One stored entry; nothing when it makes no sense.
std::optional<ScheduledNotification> ReadEntry(const Json& json) {
    if (!json.is_object()) return std::nullopt;
    const auto id = json.find("id");
    const auto time = json.find("time");
    if (id == json.end() || !id->is_number_integer() || time == json.end() || !time->is_string())
        return std::nullopt;
    const auto number = id->get<std::int64_t>();
    // INT_MAX itself is refused because Load computes the next identifier as the highest one plus
    // one, which would overflow.
    if (number < 1 || number >= INT_MAX) return std::nullopt;
    const auto when = LocalDateTime::Parse(time->get<std::string>());
    if (!when) return std::nullopt;
    ScheduledNotification s;
    s.id = static_cast<int>(number);
    s.notification.deliveryTime = *when;
    s.notification.title = Text(json, "title");
    s.notification.body = Text(json, "body");
    s.notification.group = Text(json, "channel");
    s.notification.smallIcon = Text(json, "small_icon");
    s.notification.largeIcon = Text(json, "large_icon");
    if (const auto badge = json.find("badge"); badge != json.end() && badge->is_number_integer()) {
        const auto b = badge->get<std::int64_t>();
        // A negative or oversized badge is dropped while the entry itself is kept.
        if (b >= 0 && b <= INT_MAX) s.notification.badgeNumber = static_cast<int>(b);
    }
    const auto delivered = json.find("delivered");
    // Without a proper boolean the entry counts as pending, so it is delivered again if its time
    // has passed.
    s.delivered = delivered != json.end() && delivered->is_boolean() && delivered->get<bool>();
    return s;
}

}  // namespace

std::unique_ptr<NotificationService> NotificationService::MakeDefault(Engine& engine) {
    return LocalNotifications::FromSettings(engine);
}

std::unique_ptr<LocalNotifications> LocalNotifications::FromSettings(Engine& engine, std::optional<int> launchedBy) {
    const std::string name = Settings::Current().GetString(kFileKey);
    std::filesystem::path file;
    if (!name.empty()) {
        // The preference store's own file and the names it writes beside it are never touched.
        if (!name.starts_with(FilePreferences::kDefaultFileName)) file = JsonLinesFile::InFolder(DataDir(), name);
        // An empty path, whether from the prefix test or from InFolder, selects memory-only
        // operation: Load returns at once and Flush merely drops the dirty flag.
        if (file.empty())
            Log::Error("Settings key " + std::string(kFileKey) +
                       " must be a plain file name of its own; notifications stay in memory");
    }
    return std::make_unique<LocalNotifications>(engine, std::move(file), launchedBy);
}

LocalNotifications::LocalNotifications(Engine& engine, std::filesystem::path file, std::optional<int> launchedBy)
    : engine_(engine), file_(std::move(file)), launchedBy_(launchedBy) {
    // Loading comes before the hooks, so the first input phase already sees the stored schedule
    // and delivers what fell due while the app was closed.
    Load();
    deliverHook_ = engine_.AddFrameHook(FramePhase::Input, [this] { DeliverDue(); });
    flushHook_ = engine_.AddFrameHook(FramePhase::EndOfFrame, [this] { Flush(); });
    if (launchedBy_) Observations::Emit("app_opened_from_notification", {{"id", *launchedBy_}});
}

// The hooks capture this object and are released here. Nothing is written: a change made since the
// last end of frame is saved only if Flush is called first.
LocalNotifications::~LocalNotifications() {
    deliverHook_.Reset();
    flushHook_.Reset();
}

void LocalNotifications::Load() {
    if (file_.empty()) return;
    std::error_code ec;
    // No file yet is the normal first run: the schedule stays empty and identifiers start at 1.
    if (!std::filesystem::exists(file_, ec)) return;
    std::ifstream in(file_, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions switched off, malformed text gives a discarded value instead of a throw; an
    // empty file ends up the same way.
    const Json json = Json::parse(text.str(), nullptr, false);
    if (!in || json.is_discarded() || !json.is_object() || !json.contains("notifications") ||
        !json["notifications"].is_array()) {
        std::filesystem::path aside = file_;
        aside += ".corrupt";
        // Moved aside because the next successful Flush would otherwise replace the unreadable
        // content. The dirty flag stays clear, so no new file appears until something changes.
        std::filesystem::rename(file_, aside, ec);
        Log::Error("The notification schedule " + file_.filename().string() +
                   " could not be read; it was set aside and the schedule starts empty");
        return;
    }
    std::set<int> seen;
    std::size_t skipped = 0;
    for (const Json& item : json["notifications"]) {
        auto entry = ReadEntry(item);
        // The first entry with an identifier wins. Two entries with id 3 leave the first in place
        // and add one to the skipped count.
        if (!entry || !seen.insert(entry->id).second) {
            ++skipped;
            continue;
        }
        entries_.push_back(std::move(*entry));
    }
    if (skipped > 0)
        Log::Warning("The notification schedule " + file_.filename().string() + " had " + std::to_string(skipped) +
                     " unreadable entries; they were dropped");
    // The order in the file is not relied on. Entries must be in identifier order, both for
    // Notifications and for the highest identifier taken from the back below.
    std::sort(entries_.begin(), entries_.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
    nextId_ = entries_.empty() ? 1 : entries_.back().id + 1;
    if (const auto stored = json.find("next_id"); stored != json.end() && stored->is_number_integer()) {
        const auto n = stored->get<std::int64_t>();
        // The stored counter can only raise the next identifier, which keeps removed identifiers
        // from being reused. With entries 2 and 5 the start is 6; a stored 9 makes it 9, a stored
        // 4 is ignored.
        if (n > nextId_ && n < INT_MAX) nextId_ = static_cast<int>(n);
    }
    // Dropped entries make the schedule differ from the file, so the next Flush rewrites it
    // without them.
    dirty_ = skipped > 0;
    RecomputeNextDue();
}

void LocalNotifications::Initialize(std::span<const NotificationChannel> channels) {
    if (initialized_) {
        Log::Error("The notification channels are already registered; registering again is refused");
        return;
    }
    // Set before the channels are checked, so a call whose channels are all refused still uses up
    // the one registration.
    initialized_ = true;
    nlohmann::ordered_json ids = nlohmann::ordered_json::array();
    for (const NotificationChannel& c : channels) {
        if (c.id.empty() || c.name.empty() || c.description.empty()) {
            Log::Error("A notification channel needs an identifier, a name and a description; " +
                       QuoteForLog(c.id) + " was not registered");
            continue;
        }
        const bool known = std::any_of(channels_.begin(), channels_.end(), [&](const auto& k) { return k.id == c.id; });
        // A repeated identifier keeps the first channel, without a log line, and is left out of
        // the observed list.
        if (known) continue;
        channels_.push_back(c);
        ids.push_back(c.id);
    }
    Observations::Emit("notification_channels", {{"channels", ids}});
}

std::optional<LocalNotification> LocalNotifications::NewNotification() {
    if (!available_) return std::nullopt;
    return LocalNotification{};
}

// Returns 0 on refusal, which no entry can have since identifiers start at 1. The checks all come
// before the counter moves, so a refused call uses up no identifier.
int LocalNotifications::Schedule(const LocalNotification& notification) {
    const bool known = std::any_of(channels_.begin(), channels_.end(),
                                   [&](const NotificationChannel& c) { return c.id == notification.group; });
    if (!known) {
        Log::Error("No notification channel " + QuoteForLog(notification.group) + " is registered; not scheduled");
        return 0;
    }
    if (!notification.deliveryTime.Valid()) {
        Log::Error("A notification's delivery time is not a calendar time; not scheduled");
        return 0;
    }
    if (nextId_ >= INT_MAX) {
        Log::Error("No notification identifiers are left; not scheduled");
        return 0;
    }
    ScheduledNotification s{nextId_++, notification, false};
    // Identifiers only grow, so appending keeps the list in identifier order without sorting.
    entries_.push_back(s);
    dirty_ = true;
    const std::int64_t due = notification.deliveryTime.Seconds();
    // A new entry can only bring the earliest time forward, so no full scan is needed. A time
    // already past is accepted and goes out at the next DeliverDue.
    if (!nextDue_ || due < *nextDue_) nextDue_ = due;
    if (Observations::Enabled()) Observations::Emit("notification_scheduled", Describe(s));
    return s.id;
}

// Delivered entries stay until ClearDisplayed. The event is sent even with a count of 0, whereas
// Cancel stays silent when it finds nothing pending under the identifier.
void LocalNotifications::CancelAll() {
    const auto before = entries_.size();
    std::erase_if(entries_, [](const ScheduledNotification& s) { return !s.delivered; });
    const auto cancelled = before - entries_.size();
    dirty_ = dirty_ || cancelled > 0;
    RecomputeNextDue();
    Observations::Emit("notifications_cancelled", {{"count", cancelled}});
}

void LocalNotifications::Cancel(int id) {
    const auto before = entries_.size();
    std::erase_if(entries_, [id](const ScheduledNotification& s) { return s.id == id && !s.delivered; });
    if (entries_.size() == before) return;
    dirty_ = true;
    RecomputeNextDue();
    Observations::Emit("notification_cancelled", {{"id", id}});
}

// The cached due time needs no refresh here, since delivered entries never count towards it.
void LocalNotifications::ClearDisplayed() {
    const auto before = entries_.size();
    std::erase_if(entries_, [](const ScheduledNotification& s) { return s.delivered; });
    const auto cleared = before - entries_.size();
    dirty_ = dirty_ || cleared > 0;
    Observations::Emit("notifications_cleared", {{"count", cleared}});
}

void LocalNotifications::DeliverDue() {
    if (!nextDue_) return;
    const std::int64_t now = LocalClock::Of(engine_).Now().Seconds();
    if (now < *nextDue_) return;
    for (ScheduledNotification& s : entries_) {
        // A time equal to now is due: at second 100 an entry for 100 goes out and one for 101
        // waits. Entries due together go out in identifier order, not by time.
        if (s.delivered || s.notification.deliveryTime.Seconds() > now) continue;
        s.delivered = true;
        dirty_ = true;
        // A copy for the list of deliveries, which outlasts the entry: ClearDisplayed does not
        // touch it and Flush does not store it.
        deliveries_.push_back(
            {s.id, s.notification.title, s.notification.body, static_cast<double>(engine_.time().unscaledTime)});
        Observations::Emit("notification_delivered", Describe(s));
    }
    RecomputeNextDue();
}

// Leaves the time empty when nothing is pending, which lets DeliverDue return before it asks for
// the clock.
void LocalNotifications::RecomputeNextDue() {
    nextDue_.reset();
    for (const ScheduledNotification& s : entries_) {
        if (s.delivered) continue;
        const std::int64_t due = s.notification.deliveryTime.Seconds();
        if (!nextDue_ || due < *nextDue_) nextDue_ = due;
    }
}

// Memory-only operation counts as success. After a failed write the dirty flag stays set, so the
// next call tries again.
bool LocalNotifications::Flush() {
    if (!dirty_ || file_.empty()) {
        dirty_ = false;
        return true;
    }
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const ScheduledNotification& s : entries_) {
        nlohmann::ordered_json item{{"id", s.id},
                                    {"time", s.notification.deliveryTime.ToString()},
                                    {"channel", s.notification.group},
                                    {"title", s.notification.title},
                                    {"body", s.notification.body},
                                    {"small_icon", s.notification.smallIcon},
                                    {"large_icon", s.notification.largeIcon}};
        // The key is left out when there is no badge, and ReadEntry takes its absence as none.
        if (s.notification.badgeNumber) item["badge"] = *s.notification.badgeNumber;
        item["delivered"] = s.delivered;
        list.push_back(std::move(item));
    }
    const nlohmann::ordered_json doc{{"version", kFormatVersion}, {"next_id", nextId_}, {"notifications", list}};
    // The replace handler substitutes bytes that are not valid UTF-8; the default one would throw
    // on such a title or body.
    const std::string text = doc.dump(1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
    std::error_code ec;
    // The error code is not checked because a folder that could not be made shows up as a failed
    // write below.
    std::filesystem::create_directories(file_.parent_path(), ec);
    std::string error;
    if (!WriteFileAtomically(file_, text, &error)) {
        // Tried again every frame; said once until a write works.
        if (!failing_) Log::Error("The notification schedule could not be written: " + error);
        failing_ = true;
        return false;
    }
    failing_ = false;
    dirty_ = false;
    return true;
}

}  // namespace engine
