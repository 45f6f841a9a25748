#pragma once

#include "engine/core/engine.h"

// Marks the loading screen's animated picture; it has no behaviour of its own.
class InitAnimator : public engine::Component {
    VS_CLASS(InitAnimator)
};
