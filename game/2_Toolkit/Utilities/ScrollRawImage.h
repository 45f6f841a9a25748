#pragma once

#include "engine/core/engine.h"
#include "engine/ui/raw_image.h"

// Scrolls a raw image's texture endlessly.
class ScrollRawImage : public engine::Component {
    VS_CLASS(ScrollRawImage)

public:
    float _x = 0.f;  // texture widths per second
    float _y = 0.f;

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Ref<engine::RawImage> _imageToScroll;
};
