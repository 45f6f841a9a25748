#pragma once

#include "engine/core/engine.h"
#include "engine/ui/rect_transform.h"

// Keeps a panel inside the screen's safe area, re-applied when enabled after it changed.
class SafeArea : public engine::Component {
    VS_CLASS(SafeArea)

public:
    engine::Rect lastSafeArea{};

    void Refresh();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    engine::Ref<engine::RectTransform> _rect;
};
