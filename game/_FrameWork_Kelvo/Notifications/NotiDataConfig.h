#pragma once

#include "_FrameWork_Kelvo/Notifications/NotiType.h"

// One weekend slot: the kind and its hour of the day (0-23).
struct NotiDataConfig {
    NotiDataConfig(NotiType t, int hour) : time(hour), type(t) {}

    int time;
    NotiType type;
};
