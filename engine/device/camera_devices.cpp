/*
 * Keeps a process-wide list of simulated cameras, starting with one device, and reports their
 * torch changes as observations.
 */
#include "engine/device/camera_devices.h"

#include "engine/platform/observations.h"

namespace engine {

void CameraDevice::SetTorch(bool on) {
    // Setting the current state again neither counts as a switch nor emits an observation.
    if (torchOn_ == on) return;
    ++switches_;
    torchOn_ = on;
    Observations::Emit(on ? "torch_on" : "torch_off", {{"device", name_}});
}

CameraDevices::CameraDevices() { devices_.push_back(std::make_shared<CameraDevice>("back-camera")); }

CameraDevices& CameraDevices::Instance() {
    static CameraDevices devices;
    return devices;
}

bool CameraDevices::AnyTorchOn() const {
    for (const auto& d : devices_)
        if (d->TorchOn()) return true;
    return false;
}

}  // namespace engine
