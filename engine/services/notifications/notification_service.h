#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/platform/local_date_time.h"
#include "engine/services/installable_service.h"

namespace engine {

// A channel the phone files the app's notifications under. The service registers no channel
// without an identifier, a name and a description.
struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
};

// One local notification, filled in by the caller and then scheduled.
struct LocalNotification {
    std::string title;
    std::string body;
    std::string group;          // the channel it is delivered on
    LocalDateTime deliveryTime; // the phone's local date and time
    std::string smallIcon;
    std::string largeIcon;
    std::optional<int> badgeNumber;
};

// A scheduled notification as the service keeps it.
struct ScheduledNotification {
    int id = 0;
    LocalNotification notification;
    bool delivered = false;  // the clock has passed its time; it shows until cleared
};

// The local-notification service: channels registered once, scheduling, cancelling, the
// notification that opened the app, and clearing the displayed ones. Main thread only.
class NotificationService : public InstallableService<NotificationService> {
public:
    virtual ~NotificationService() = default;

    // Registers the channels, in order; once per service (a later call is refused and
    // logged). Channels lacking an identifier, a name or a description are left out, logged.
    virtual void Initialize(std::span<const NotificationChannel> channels) = 0;
    virtual bool Initialized() const = 0;
    virtual std::vector<NotificationChannel> Channels() const = 0;

    // A blank notification to fill in; none when the phone has no notification platform.
    virtual std::optional<LocalNotification> NewNotification() = 0;
    // Schedules it; its identifier, or 0 when refused (an unregistered channel; logged).
    virtual int Schedule(const LocalNotification& notification) = 0;
    // Cancels every notification not yet delivered.
    virtual void CancelAll() = 0;
    virtual void Cancel(int id) = 0;

    // The identifier of the notification whose tap opened the app; none otherwise.
    virtual std::optional<int> LaunchNotification() const = 0;
    // Takes every delivered notification off the screen.
    virtual void ClearDisplayed() = 0;

    // What is scheduled and what shows, in identifier order.
    virtual std::vector<ScheduledNotification> Notifications() const = 0;

    // The form used until another is installed: the local form, keeping its schedule in the
    // data folder file that "notifications.file" names in the settings, else in memory.
    static std::unique_ptr<NotificationService> MakeDefault(Engine& engine);
};

}  // namespace engine
