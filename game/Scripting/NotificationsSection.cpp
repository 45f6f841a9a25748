// The `notifications` section of a scripted run's dump: the phone's clock, the month and
// year of the last monthly scheduling as stored, and every reminder the phone holds.
#include "_FrameWork_Kelvo/Notifications/NotificationManager.h"
#include "engine/core/local_clock.h"
#include "engine/platform/preferences.h"
#include "engine/scripting/dump_sections.h"
#include "engine/services/notifications/notification_service.h"

namespace {

void WriteNotifications(engine::Engine& e, nlohmann::ordered_json& out) {
    const engine::Preferences& prefs = engine::Preferences::Current();
    out["clock"] = engine::LocalClock::Of(e).Now().ToString();
    out["month"] = prefs.GetInt(NotificationManager::kMonthKey, 0);
    out["year"] = prefs.GetInt(NotificationManager::kYearKey, 0);
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& s : engine::NotificationService::Of(e).Notifications())
        list.push_back({{"id", s.id},
                        {"due", s.notification.deliveryTime.ToString()},
                        {"channel", s.notification.group},
                        {"delivered", s.delivered}});
    out["scheduled"] = list;
}

}  // namespace

VS_DUMP_SECTION("notifications", &WriteNotifications);
