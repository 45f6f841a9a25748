#pragma once

#include <string>

#include "engine/core/engine.h"

// Drives a torch through the phone's own flashlight library class. Kept with the toolkit;
// the game uses FlashlightController.
class FlashlightPlugin : public engine::Component {
    VS_CLASS(FlashlightPlugin)

public:
    static constexpr const char* kJavaClass = "com.torvanel.flashlightlib.Flashlight";

    std::string javaObject;  // the class handle, set on the first frame

    void TurnOn();
    void TurnOff();

protected:
    void Start() override;
};
