#include "engine/device/camera_devices.h"

namespace engine {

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
