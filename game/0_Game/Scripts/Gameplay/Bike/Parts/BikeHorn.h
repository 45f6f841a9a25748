#pragma once

#include "engine/core/component.h"

// The horn: works in every engine state.
class BikeHorn : public engine::Component {
    VS_CLASS(BikeHorn)

public:
    void Ins_OnHornButtonClick();
};
