#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

// A camera of the phone with its torch.
class CameraDevice {
public:
    explicit CameraDevice(std::string name) : name_(std::move(name)) {}
    const std::string& Name() const { return name_; }
    bool TorchOn() const { return torchOn_; }
    void SetTorch(bool on);
    int SwitchCount() const { return switches_; }

private:
    std::string name_;
    bool torchOn_ = false;
    int switches_ = 0;
};

// The camera-device query. Devices are shared so a holder keeps its device valid.
class CameraDevices {
public:
    static CameraDevices& Instance();

    const std::vector<std::shared_ptr<CameraDevice>>& Devices() const { return devices_; }
    void SetDevices(std::vector<std::shared_ptr<CameraDevice>> devices) { devices_ = std::move(devices); }
    // Whether any device's torch is lit (the presenter shows an indicator).
    bool AnyTorchOn() const;

private:
    CameraDevices();
    std::vector<std::shared_ptr<CameraDevice>> devices_;
};

}  // namespace engine
