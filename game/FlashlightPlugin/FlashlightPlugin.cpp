/*
 * Forwards on and off to static Java methods through the Android bridge, with the current
 * activity; while the class name is empty both do nothing.
 */
#include "FlashlightPlugin/FlashlightPlugin.h"

#include "engine/device/android_bridge.h"

void FlashlightPlugin::Start() { javaObject = kJavaClass; }

void FlashlightPlugin::TurnOn() {
    if (javaObject.empty()) return;
    auto& bridge = engine::AndroidBridge::Instance();
    bridge.CallStatic(javaObject, "on", bridge.CurrentActivity());
}

void FlashlightPlugin::TurnOff() {
    if (javaObject.empty()) return;
    auto& bridge = engine::AndroidBridge::Instance();
    bridge.CallStatic(javaObject, "off", bridge.CurrentActivity());
}
