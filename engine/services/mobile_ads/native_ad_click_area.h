#pragma once

#include <functional>
#include <utility>

#include "engine/core/component.h"
#include "engine/ui/event_handlers.h"

namespace engine {

// Put by a native ad on each view registered with it: a tap on the view is the ad's click.
class NativeAdClickArea : public Component, public IPointerClickHandler {
    VS_CLASS(NativeAdClickArea)

public:
    void SetClick(std::function<void()> click) { click_ = std::move(click); }
    void OnPointerClick(PointerEventData& eventData) override;

private:
    std::function<void()> click_;
};

}  // namespace engine
