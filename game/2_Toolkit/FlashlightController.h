#pragma once

#include <memory>

#include "2_Toolkit/Utilities/SingletonMono.h"
#include "engine/device/camera_devices.h"

// The phone's torch, used as the vehicles' headlight. Usable only when the camera permission
// was granted by the time InitFlash ran.
class FlashlightController : public SingletonMono<FlashlightController> {
    VS_CLASS(FlashlightController)

public:
    static constexpr const char* kCameraPermission = "android.permission.CAMERA";

    void InitFlash();
    void TurnOnFlashlight();
    void TurnOffFlashlight();
    bool HasDevice() const { return device != nullptr; }

protected:
    void OnDestroy() override { TurnOffFlashlight(); }

private:
    std::shared_ptr<engine::CameraDevice> device;
};
