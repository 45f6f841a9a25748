#pragma once

#include "engine/core/engine.h"

// The Bolide wheel's horn marker: it flashes for a moment each time the wheel is created.
class SteeringBolide : public engine::Component {
    VS_CLASS(SteeringBolide)

public:
    static constexpr float kFlashSeconds = 0.2f;

    engine::Ref<engine::GameObject> tfHornActive;

protected:
    void Start() override;
};
