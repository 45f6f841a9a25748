/*
 * Shows the horn marker when the wheel starts and hides it again after kFlashSeconds; without a
 * marker it does nothing.
 */
#include "_Game/Scripts/Car/Steering/SteeringBolide.h"

#include "engine/tweens/tweens.h"

void SteeringBolide::Start() {
    engine::GameObject* marker = tfHornActive.Get();
    if (!marker) return;
    marker->SetActive(true);
    // The callback holds a Ref and checks it again when it fires, not the raw pointer.
    engine::Ref<engine::GameObject> target = marker;
    engine::Tweens::DelayedCall(
        this, kFlashSeconds,
        [target] {
            if (engine::GameObject* m = target.Get()) m->SetActive(false);
        },
        true);
}
