#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "_FrameWork_Kelvo/Notifications/NotiDataConfig.h"
#include "_FrameWork_Kelvo/Notifications/NotificationConfig.h"
#include "engine/core/engine.h"
#include "engine/platform/local_date_time.h"
#include "engine/tasks/task.h"

// Sets up the notification channels at every launch and, at the first launch in a calendar
// month, schedules the month's reminders: weekdays at 12:00 and 21:00, Saturdays and Sundays
// at 11:00, 15:00, 19:00 and 22:00, from the hours still ahead today to the month's last day,
// each only for a kind the configuration holds. The clock is read once per launch, so a
// launch near midnight or an hour's end schedules exactly the days and hours of that reading,
// and each reminder is due at its day and hour in local time, whatever daylight saving does.
// Opened from one of its notifications, the app clears the displayed ones. The first copy
// keeps its object across scene loads; later copies destroy theirs.
class NotificationManager : public engine::Component {
    VS_CLASS(NotificationManager)

public:
    static inline engine::Ref<NotificationManager> instance;

    static constexpr const char* kMonthKey = "monthNoti";
    static constexpr const char* kYearKey = "YeahNoti";

    // Scene data.
    std::shared_ptr<const NotificationConfig> data;
    std::vector<std::string> contents;  // reminder texts, one drawn at random per reminder

    // The month test and the intent check (the start step calls it).
    void I_OnInit();
    // Sets up the channels when needed and schedules from the launch's reading to the month's end.
    void ScheduleNotification();

    // Read by the dump.
    int MonthNoti() const { return monthNoti; }
    int YearNoti() const { return yearNoti; }

protected:
    void Start() override;

private:
    void OnInitChannelNoti();
    engine::Task<> NotificationSchedule();
    static bool CheckWeekend(const engine::LocalDateTime& date);
    void SetUpNoti12amAnd9pm(NotiType type12, NotiType type9, bool isNexMonth);
    void SetUpNotiWeekend(const std::vector<NotiDataConfig>& listData, bool isNexMonth);
    engine::LocalDateTime FireTime(int hourTarget, bool isNexMonth) const;
    void SendNotification(NotiType notiType, const engine::LocalDateTime& fireTime);
    void SendNotification(const std::string& title, const std::string& body, const engine::LocalDateTime& deliveryTime,
                          std::optional<int> badgeNumber, bool reschedule, const std::string& channel,
                          const std::string& smallIcon, const std::string& largeIcon);
    void ScheduleNotiSaveData();
    // The stored month and year; a month outside 1-12 counts as never stored.
    void ReadStoredMonth();

    bool isInited = false;
    std::string channelId = "default_channel";
    int monthNoti = 0;
    int yearNoti = 0;
    int target12am = 12;
    int target9pm = 21;
    engine::LocalDateTime launchTime;  // the one clock reading of this launch
    int currentDay = 1;
    int currentMonth = 1;
    int currentYear = 1970;
    engine::LocalDateTime dateValue;  // the day being scheduled
};
