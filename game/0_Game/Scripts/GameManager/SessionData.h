#pragma once

#include "0_Game/Scripts/Configs/CarType.h"
#include "engine/platform/json_record.h"

// Session state beside the saved record; nothing reads it yet.
struct SessionData {
    CarType CurrentCarSelected = CarType::None;
};

VS_JSON_RECORD(SessionData, CurrentCarSelected)
