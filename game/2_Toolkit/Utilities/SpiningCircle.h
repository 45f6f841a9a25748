#pragma once

#include "engine/core/engine.h"
#include "engine/ui/rect_transform.h"

// A loading spinner: turns half a circle every 2 seconds while enabled.
class SpiningCircle : public engine::Component {
    VS_CLASS(SpiningCircle)

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<engine::RectTransform> _rect;
};
