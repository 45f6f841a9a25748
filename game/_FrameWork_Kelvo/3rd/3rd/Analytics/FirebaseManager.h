#pragma once

#include "engine/core/engine.h"
#include "engine/services/remote_config/remote_config_service.h"
#include "engine/tasks/task.h"

// Waits at start-up until the remote-configuration service reports its dependencies usable,
// then hands over to RemoteConfigControl. Checks are started once every `callRate` seconds,
// whether or not earlier ones have answered, until one succeeds or `maxTime` were started.
// The first copy keeps its object across scene loads; later copies destroy theirs.
class FirebaseManager : public engine::Component {
    VS_CLASS(FirebaseManager)

public:
    static inline engine::Ref<FirebaseManager> instance;

    bool isInitialized = false;
    float callRate = 1.0f;
    float maxTime = 60.0f;

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Task<> CheckRoutine();
    void StartDependencyCheck();
    void OnDependencyChecked(engine::DependencyStatus status);

    engine::DependencyStatus dependencyStatus = engine::DependencyStatus::UnavailableOther;
    float time = 0.0f;
};
