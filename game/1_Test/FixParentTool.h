#pragma once

#include <string>

#include "engine/core/engine.h"

// A layout tool: fits its rectangle into its parent's, then removes itself.
class FixParentTool : public engine::Component {
    VS_CLASS(FixParentTool)

public:
    void FixParent(const std::string& bikeName);
};
