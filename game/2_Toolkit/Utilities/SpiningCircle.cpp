/*
 * Turns its object with an endless tween that OnEnable starts and OnDisable kills.
 */
#include "2_Toolkit/Utilities/SpiningCircle.h"

#include "engine/tweens/tweens.h"

void SpiningCircle::Awake() { _rect = &engine::RectTransform::Ensure(gameObject()); }

void SpiningCircle::OnEnable() {
    engine::RectTransform* rect = _rect.Get();
    if (!rect) return;
    transform().SetLocalRotation(engine::Quaternion::Identity());
    // Incremental loops go on from where the last one ended, so the half turns join into one
    // steady spin through 180, 360 and 540 degrees.
    engine::Tweens::LocalRotate(rect, {0.f, 0.f, 180.f}, 2.f)
        .SetLoops(-1, engine::LoopType::Incremental)
        .SetEase(engine::Ease::Linear);
}

void SpiningCircle::OnDisable() {
    if (engine::RectTransform* rect = _rect.Get()) engine::Tweens::Kill(rect, false);
}
