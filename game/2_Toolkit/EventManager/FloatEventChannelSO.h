#pragma once

#include "engine/events/event.h"

// An event with one number, kept as a configuration asset so scenes can share it.
class FloatEventChannelSO {
public:
    static constexpr const char* kMenuName = "Event Scriptable Object/Float Event";
    static constexpr const char* kDefaultFileName = "FloatEvent";

    engine::Event<float> onEventRaise;

    void RaiseEvent(float value) { onEventRaise.Invoke(value); }
};
