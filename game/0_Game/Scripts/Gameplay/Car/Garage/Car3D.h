#pragma once

#include <vector>

#include "0_Game/Scripts/Gameplay/Car/Garage/Car3DElement.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"

// The root of a 3D car model in the garage: its paintable parts, the two markers between
// which the paint effect travels, and the effect object.
class Car3D : public engine::Component {
    VS_CLASS(Car3D)

public:
    std::vector<engine::Ref<Car3DElement>> car3DElements;
    engine::Ref<engine::GameObject> startPosTranformColor;
    engine::Ref<engine::GameObject> endPosTranformColor;
    engine::Ref<engine::GameObject> tfFx;

    // OnInit of every element, in list order.
    void OnInit();
    // Repaints the car over `duration` seconds from the colour reached so far, while the
    // effect object moves from the start marker's local position to the end marker's.
    void SetColor(engine::Color color, float duration);
};
