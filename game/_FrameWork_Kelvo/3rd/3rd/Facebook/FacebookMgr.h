#pragma once

#include "engine/core/engine.h"

// Placeholder component for the social-platform integration; it does nothing.
class FacebookMgr : public engine::Component {
    VS_CLASS(FacebookMgr)
};
