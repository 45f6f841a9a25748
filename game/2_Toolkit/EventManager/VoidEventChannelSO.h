#pragma once

#include "engine/events/event.h"

// An event without arguments, kept as a configuration asset so scenes can share it.
class VoidEventChannelSO {
public:
    static constexpr const char* kMenuName = "Event Scriptable Object/Void Event";
    static constexpr const char* kDefaultFileName = "VoidEvent";

    engine::Event<> onEventRaise;

    void RaiseEvent() { onEventRaise.Invoke(); }
};
