#pragma once

#include "0_Game/Scripts/Views/InitView/InitView.h"
#include "engine/core/engine.h"
#include "engine/tasks/task.h"

// Runs the start-up once per launch: frame pacing, the saved record and its switches, the
// first language, the camera permission, music, the torch, the loading screen, then the
// language scene.
class InitController : public engine::Component {
    VS_CLASS(InitController)

public:
    static constexpr const char* kCameraPermission = "android.permission.CAMERA";

    float _initTime = 0.f;
    engine::Ref<InitView> _view;

    float InitTime() const { return _initTime; }

protected:
    void Start() override;

private:
    void Initialize();
    engine::Task<> RunStartUp();
};
