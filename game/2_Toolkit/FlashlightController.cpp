/*
 * Switches the torch of the first camera the device lists, asking for the permission state again
 * at each step.
 */
#include "2_Toolkit/FlashlightController.h"

#include "engine/device/permissions.h"

namespace {

bool Permitted() { return engine::Permissions::Instance().HasUserAuthorizedPermission(FlashlightController::kCameraPermission); }

}  // namespace

void FlashlightController::InitFlash() {
    if (!Permitted()) return;
    const auto& devices = engine::CameraDevices::Instance().Devices();
    // With no camera listed the pointer becomes null, and both torch calls then do nothing.
    device = devices.empty() ? nullptr : devices.front();
}

void FlashlightController::TurnOnFlashlight() {
    if (Permitted() && device) device->SetTorch(true);
}

void FlashlightController::TurnOffFlashlight() {
    if (Permitted() && device) device->SetTorch(false);
}
