/*
 * Passes set-up and colour changes on to the car's elements, and moves an effect object across the
 * car for the same duration as the recolouring.
 */
#include "0_Game/Scripts/Gameplay/Car/Garage/Car3D.h"

#include "engine/tweens/tweens.h"

void Car3D::OnInit() {
    for (const engine::Ref<Car3DElement>& element : car3DElements)
        if (Car3DElement* e = element.Get()) e->OnInit();
}

void Car3D::SetColor(engine::Color color, float duration) {
    if (engine::GameObject* fx = tfFx.Get()) {
        // Ends a sweep still running from an earlier colour change, so two tweens do not pull the
        // effect at once.
        engine::Tweens::Kill(fx);
        engine::GameObject* start = startPosTranformColor.Get();
        engine::GameObject* end = endPosTranformColor.Get();
        if (start) fx->transform().SetLocalPosition(start->transform().LocalPosition());
        if (end) engine::Tweens::LocalMove(fx, end->transform().LocalPosition(), duration);
    }
    for (const engine::Ref<Car3DElement>& element : car3DElements)
        if (Car3DElement* e = element.Get()) e->SetColor(color, duration);
}
