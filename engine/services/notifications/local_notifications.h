#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/notifications/notification_service.h"

namespace engine {

// The local form of the notification service. It keeps the schedule in one JSON file in the
// data folder (or only in memory when no file is given), written atomically at the end of a
// frame that changed it, and delivers a notification once the phone's clock (LocalClock)
// passes its time: it is marked delivered and shows until the displayed ones are cleared.
// Every change is observed ("notification_scheduled", "notification_delivered", ...).
// A file that cannot be read is logged and set aside as "<name>.corrupt"; the schedule starts
// empty. Entries that make no sense are skipped, logged.
class LocalNotifications final : public NotificationService {
public:
    static constexpr std::string_view kFileKey = "notifications.file";

    // `launchedBy`: the notification whose tap started this run of the app.
    LocalNotifications(Engine& engine, std::filesystem::path file = {}, std::optional<int> launchedBy = {});
    ~LocalNotifications() override;
    // On the file that "notifications.file" names in the current settings, else in memory.
    static std::unique_ptr<LocalNotifications> FromSettings(Engine& engine, std::optional<int> launchedBy = {});
    LocalNotifications(const LocalNotifications&) = delete;
    LocalNotifications& operator=(const LocalNotifications&) = delete;

    void Initialize(std::span<const NotificationChannel> channels) override;
    bool Initialized() const override { return initialized_; }
    std::vector<NotificationChannel> Channels() const override { return channels_; }
    std::optional<LocalNotification> NewNotification() override;
    int Schedule(const LocalNotification& notification) override;
    void CancelAll() override;
    void Cancel(int id) override;
    std::optional<int> LaunchNotification() const override { return launchedBy_; }
    void ClearDisplayed() override;
    std::vector<ScheduledNotification> Notifications() const override { return entries_; }

    // A phone without a notification platform hands out no notification objects.
    void SetPlatformAvailable(bool available) { available_ = available; }

    // Delivers what the clock has passed (the frame does this itself).
    void DeliverDue();
    // Writes the file now when something changed; false when the write failed (logged).
    bool Flush();

    // Each delivery in order, with the engine's real time it happened at (the window's toast).
    struct Delivery {
        int id;
        std::string title;
        std::string body;
        double realTime;
    };
    const std::vector<Delivery>& Deliveries() const { return deliveries_; }

    const std::filesystem::path& Path() const { return file_; }

private:
    void Load();
    void RecomputeNextDue();

    Engine& engine_;
    std::filesystem::path file_;
    std::optional<int> launchedBy_;
    std::vector<NotificationChannel> channels_;
    std::vector<ScheduledNotification> entries_;  // identifier order
    std::vector<Delivery> deliveries_;
    std::optional<std::int64_t> nextDue_;  // earliest undelivered time, local seconds
    int nextId_ = 1;
    bool initialized_ = false;
    bool available_ = true;
    bool dirty_ = false;
    bool failing_ = false;
    FrameHook deliverHook_;
    FrameHook flushHook_;
};

}  // namespace engine
