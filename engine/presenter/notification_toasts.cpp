/*
 * Turns growth in the delivery list into one timed toast: Update compares the list's size with the
 * count already handled and keeps the newest entry, while Current works out the fade from the
 * clock and changes nothing.
 */
#include "engine/presenter/notification_toasts.h"

#include <algorithm>
#include <cmath>

#include "engine/services/notifications/local_notifications.h"

namespace engine {

void NotificationToasts::Update(NotificationService& service, double now) {
    // Only the local form delivers; another form shows no toast.
    const auto* local = dynamic_cast<const LocalNotifications*>(&service);
    if (!local) return;
    const auto& deliveries = local->Deliveries();
    if (deliveries.size() < seen_) seen_ = 0;  // a new service: count again
    if (deliveries.size() == seen_) return;
    const auto& newest = deliveries.back();
    if (std::isfinite(newest.realTime) && newest.realTime + kSeconds > now) {
        // With 2 already seen and 5 delivered, the newest shows and more is 5 - 2 - 1 = 2.
        toast_ = Toast{newest.title, newest.body, static_cast<int>(deliveries.size() - seen_) - 1, 1.f};
        start_ = std::isfinite(newest.realTime) ? newest.realTime : now;
    }
    seen_ = deliveries.size();
}

std::optional<NotificationToasts::Toast> NotificationToasts::Current(double now) const {
    if (!toast_) return std::nullopt;
    const double left = start_ + kSeconds - now;
    if (!(left > 0.f)) return std::nullopt;
    Toast shown = *toast_;
    // 0.25 s left gives 0.25 / 0.5 = 0.5.
    shown.alpha = static_cast<float>(std::clamp(left / kFade, 0.0, 1.0));
    return shown;
}

}  // namespace engine
