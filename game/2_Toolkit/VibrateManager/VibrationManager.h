#pragma once

#include "engine/core/process_state.h"

// The global vibration switch and the click-style pulses of the phone's vibrator.
class VibrationManager {
public:
    static inline bool isVibrateOn = true;
    // Back to these values at a restart (engine/core/process_state.h).
    VS_RESET_WITH_PROCESS("VibrationManager", [] { isVibrateOn = true; })

    // One pulse of `second` seconds (rounded to whole milliseconds), after `delay` real
    // seconds when positive. The switch is read at the call only.
    static void Vibrate(float second, float delay);
    static void StopVibrate();
};
