/*
 * Queues local reminders for the rest of the month and remembers in the preferences which month
 * was done. Start claims the single instance, sets up the channels and calls I_OnInit, which takes
 * the clock reading and decides whether the schedule routine runs. The routine walks the days
 * through dateValue, which FireTime combines with an hour, and SendNotification hands each result
 * to the service. Service exceptions are caught and logged, so a failing service does not stop the
 * start.
 */
#include "_FrameWork_Kelvo/Notifications/NotificationManager.h"

#include <exception>

#include "2_Toolkit/Utilities/KeptInstance.h"
#include "engine/core/local_clock.h"
#include "engine/platform/app_info.h"
#include "engine/platform/log.h"
#include "engine/platform/preferences.h"
#include "engine/platform/random.h"
#include "engine/services/notifications/notification_service.h"

void NotificationManager::Start() {
    // A copy that loses the claim returns here, before it touches the channels, the preferences or
    // the schedule.
    if (!ClaimKeptInstance(instance, this)) return;
    if (!isInited) OnInitChannelNoti();
    I_OnInit();
}

// Without a configuration the service is still initialised, with an empty channel list.
void NotificationManager::OnInitChannelNoti() {
    std::vector<engine::NotificationChannel> channels;
    if (data) {
        for (const auto& entry : data->dataList)
            channels.push_back({entry.ChannelID(), entry.ChannelName(), entry.ChannelDes()});
    } else {
        engine::Log::Error("NotificationManager has no notification configuration; no channels are set up");
    }
    try {
        engine::NotificationService::Current().Initialize(channels);
    } catch (const std::exception& e) {
        engine::Log::Error("Setting up the notification channels failed: {0}", e.what());
    }
    // Set also after a caught exception, so ScheduleNotification does not repeat the set-up.
    isInited = true;
}

void NotificationManager::ReadStoredMonth() {
    const engine::Preferences& prefs = engine::Preferences::Current();
    monthNoti = prefs.GetInt(kMonthKey, 0);
    yearNoti = prefs.GetInt(kYearKey, 0);
    if (monthNoti < 1 || monthNoti > 12) monthNoti = 0;
}

// Must run before ScheduleNotification, which takes its day, month, year and hour from the fields
// filled here.
void NotificationManager::I_OnInit() {
    ReadStoredMonth();
    launchTime = engine::LocalClock::Current().Now();
    currentDay = launchTime.day;
    currentMonth = launchTime.month;
    currentYear = launchTime.year;
    const bool never = monthNoti == 0 && yearNoti == 0;
    // Schedules when the stored month lies before the current one. Stored 12/2024 against 1/2025
    // passes by the year, 3/2025 against 4/2025 by the month; a stored month equal to or later
    // than the clock's does not. A month reset to 0 with the current year also passes, as 0 is
    // below any month.
    if (never || yearNoti < currentYear || (yearNoti == currentYear && monthNoti < currentMonth))
        ScheduleNotification();
    try {
        auto& service = engine::NotificationService::Current();
        if (service.LaunchNotification()) service.ClearDisplayed();
    } catch (const std::exception& e) {
        engine::Log::Error("Clearing the displayed notifications failed: {0}", e.what());
    }
}

void NotificationManager::ScheduleNotification() {
    if (!isInited) OnInitChannelNoti();
    StartRoutine(NotificationSchedule());
}

// Cancels what is still queued first, so that reminders from an earlier run are not doubled. A
// failed cancel is logged and scheduling goes on.
engine::Task<> NotificationManager::NotificationSchedule() {
    try {
        engine::NotificationService::Current().CancelAll();
    } catch (const std::exception& e) {
        engine::Log::Error("Cancelling the scheduled notifications failed: {0}", e.what());
    }
    const int b = launchTime.hour;
    const int days = engine::LocalDateTime::DaysInMonth(currentYear, currentMonth);
    monthNoti = currentMonth;
    yearNoti = currentYear;
    // Saved before the reminders are queued, and before the test for texts, so this month counts
    // as done for later launches whatever follows.
    ScheduleNotiSaveData();
    if (contents.empty()) {
        engine::Log::Error("NotificationManager has no reminder texts; no reminders are scheduled");
        co_await engine::NextFrame();
        co_return;
    }
    static const std::vector<NotiDataConfig> kWeekend{{NotiType::WEEKEND_11AM, 11},
                                                      {NotiType::WEEKEND_15PM, 15},
                                                      {NotiType::WEEKEND_19PM, 19},
                                                      {NotiType::WEEKEND_22PM, 22}};
    // Starts at today and includes the last day; only today needs its hours compared with the
    // launch hour.
    for (int d = currentDay; d <= days; ++d) {
        dateValue = engine::LocalDateTime{currentYear, currentMonth, d, 0, 0, 0};
        const bool weekend = CheckWeekend(dateValue);
        if (weekend) engine::Log::Error("===date: {0}", engine::DayOfWeekName(dateValue.DayOfWeek()));
        if (d == currentDay) {
            if (weekend) {
                // Keeps the slots whose hour is greater than the launch hour. A launch at 15:40
                // has b = 15, which drops 11 and 15 and leaves 19 and 22.
                std::vector<NotiDataConfig> ahead;
                for (const NotiDataConfig& slot : kWeekend)
                    if (slot.time > b) ahead.push_back(slot);
                SetUpNotiWeekend(ahead, false);
            } else if (b < target12am) {
                // Before noon both weekday reminders are still ahead. From 12:00 to 20:59 only the
                // evening one is, so NONE takes the noon place; from 21:00 today gets nothing.
                SetUpNoti12amAnd9pm(NotiType::DAILY_12_AM, NotiType::DAILY_9_PM, false);
            } else if (b < target9pm) {
                SetUpNoti12amAnd9pm(NotiType::NONE, NotiType::DAILY_9_PM, false);
            }
        } else if (weekend) {
            SetUpNotiWeekend(kWeekend, false);
        } else {
            SetUpNoti12amAnd9pm(NotiType::DAILY_12_AM, NotiType::DAILY_9_PM, false);
        }
    }
    co_await engine::NextFrame();
}

bool NotificationManager::CheckWeekend(const engine::LocalDateTime& date) {
    const int w = date.DayOfWeek();
    return w == 0 || w == 6;
}

// NONE is tested for the noon kind alone; the evening reminder is sent in each call. Both use the
// day in dateValue, which must be set first.
void NotificationManager::SetUpNoti12amAnd9pm(NotiType type12, NotiType type9, bool isNexMonth) {
    if (type12 != NotiType::NONE) SendNotification(type12, FireTime(target12am, isNexMonth));
    SendNotification(type9, FireTime(target9pm, isNexMonth));
}

void NotificationManager::SetUpNotiWeekend(const std::vector<NotiDataConfig>& listData, bool isNexMonth) {
    for (const NotiDataConfig& entry : listData) SendNotification(entry.type, FireTime(entry.time, isNexMonth));
}

// Works on a copy, so dateValue keeps its day for the next slot.
engine::LocalDateTime NotificationManager::FireTime(int hourTarget, bool isNexMonth) const {
    engine::LocalDateTime t = dateValue;
    t.hour = hourTarget;
    t.minute = 0;
    t.second = 0;
    if (isNexMonth) {
        // The year is advanced before the month because it depends on the old month: December
        // gives 12 / 12 = 1 more year and 12 % 12 + 1 = 1, January. The day is then cut to the new
        // month's length, so 31 January becomes 28 or 29 February.
        t.year += t.month / 12;
        t.month = t.month % 12 + 1;
        const int last = engine::LocalDateTime::DaysInMonth(t.year, t.month);
        if (t.day > last) t.day = last;
    }
    return t;
}

// The try block covers the whole reminder, so one that fails is logged and the loop goes on to the
// next. A kind without a configuration entry is skipped silently.
void NotificationManager::SendNotification(NotiType notiType, const engine::LocalDateTime& fireTime) {
    try {
        const NotificationConfig::NotiData* entry = data ? data->FindByType(notiType) : nullptr;
        if (!entry || contents.empty()) return;
        // The empty list was ruled out above, since there would be no valid index to draw.
        const int i = engine::Random::Shared().Range(0, static_cast<int>(contents.size()));
        const std::string& body = contents[static_cast<std::size_t>(i)];
        // The title is the product name and the body the drawn text; the entry supplies the
        // channel and the icons.
        const std::string title = engine::AppInfo::Current().ProductName();
        SendNotification(title, body, fireTime, std::nullopt, false, entry->ChannelID(), entry->SmallIconName(),
                         entry->LargeIconName());
    } catch (const std::exception& e) {
        engine::Log::Error("A reminder could not be scheduled: {0}", e.what());
    }
}

void NotificationManager::SendNotification(const std::string& title, const std::string& body,
                                           const engine::LocalDateTime& deliveryTime, std::optional<int> badgeNumber,
                                           bool /*reschedule*/, const std::string& channel,
                                           const std::string& smallIcon, const std::string& largeIcon) {
    auto& service = engine::NotificationService::Current();
    std::optional<engine::LocalNotification> n = service.NewNotification();
    // The service may give no notification object, and then nothing is scheduled or logged.
    if (!n) return;
    n->title = title;
    n->body = body;
    // An empty channel falls back to the default name. Entries loaded through NotificationConfig
    // cannot cause this, because their channel identifier must not be empty.
    n->group = channel.empty() ? channelId : channel;
    n->deliveryTime = deliveryTime;
    n->smallIcon = smallIcon;
    n->largeIcon = largeIcon;
    if (badgeNumber) n->badgeNumber = badgeNumber;
    service.Schedule(*n);
}

void NotificationManager::ScheduleNotiSaveData() {
    engine::Preferences& prefs = engine::Preferences::Current();
    prefs.SetInt(kMonthKey, monthNoti);
    prefs.SetInt(kYearKey, yearNoti);
}
