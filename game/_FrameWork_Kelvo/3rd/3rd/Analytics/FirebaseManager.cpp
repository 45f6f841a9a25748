/*
 * Starts dependency checks on a timer and hands over to RemoteConfigControl when one reports
 * success. The coroutine begun in Start does not wait for answers; they arrive through a callback,
 * and isInitialized is the flag by which the callback ends the loop.
 */
#include "_FrameWork_Kelvo/3rd/3rd/Analytics/FirebaseManager.h"

#include <string>

#include "2_Toolkit/Utilities/KeptInstance.h"
#include "_FrameWork_Kelvo/3rd/3rd/Analytics/RemoteConfigControl.h"
#include "engine/platform/log.h"

void FirebaseManager::Awake() {
    if (!ClaimKeptInstance(instance, this)) return;
}

void FirebaseManager::Start() { StartRoutine(CheckRoutine()); }

engine::Task<> FirebaseManager::CheckRoutine() {
    while (!isInitialized && time < maxTime) {
        // Counts checks, not seconds: 60 checks at a callRate of 1 take about a minute, but at a
        // callRate of 2 about two.
        time += 1;
        StartDependencyCheck();  // an error here ends the routine (and is logged)
        co_await engine::WaitSeconds(callRate);
    }
}

void FirebaseManager::StartDependencyCheck() {
    engine::RemoteConfigService::Current().CheckAndFixDependencies(
        [self = engine::Ref<FirebaseManager>(this)](engine::DependencyStatus status) {
            // The manager may be gone when the answer arrives; the reference then gives null and
            // the answer is dropped.
            if (FirebaseManager* manager = self.Get()) manager->OnDependencyChecked(status);
        });
}

void FirebaseManager::OnDependencyChecked(engine::DependencyStatus status) {
    dependencyStatus = status;
    if (status != engine::DependencyStatus::Available) {
        engine::Log::Error("Could not resolve all remote configuration dependencies: " +
                           std::string(engine::ToString(status)));
        return;
    }
    engine::Log::Error("Remote configuration dependencies are available; the service is ready.");
    // Set before the control is looked up, so the checks stop even when there is no control to
    // hand over to.
    isInitialized = true;
    RemoteConfigControl* control = RemoteConfigControl::instance.Get();
    if (!control) {
        engine::Log::Error("No RemoteConfigControl exists to hand the remote configuration to");
        return;
    }
    control->InitializeFirebase();
}
