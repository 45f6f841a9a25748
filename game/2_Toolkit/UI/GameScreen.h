#pragma once

#include <string>
#include <vector>

#include "_FrameWork_Kelvo/3rd/3rd/Ads/MobileAds/NativeAdItem.h"
#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"

namespace Toolkit::UI {

// Base of every screen, page, popup and overlay. A screen is shown by enabling its own canvas
// and making its group interactable; its object stays active throughout.
class GameScreen : public engine::Component {
public:
    engine::Ref<NativeAdItem> nativeAdItem;
    std::vector<engine::Ref<NativeAdItem>> listNativeAdItems;
    bool _isShowing = false;
    engine::Ref<engine::CanvasGroup> _canvasGroup;

    // The registry key: the concrete class's full name.
    virtual std::string Key() const { return std::string(ClassName()); }

    virtual void Init();
    virtual void Show();
    virtual void Hide();
    virtual void SetSortOrder(int order);

protected:
    // Reloads the bottom banner, as most screens do when they show; logged when the scene has
    // no mobile-ads manager.
    void ReloadBanner() const;
    // Caches the canvas and group (adding what is missing) and hides the canvas.
    void Awake() override;
    // Caches the canvas and group without hiding anything.
    void CacheParts();

    engine::Ref<engine::Canvas> _canvas;
};

}  // namespace Toolkit::UI

using Toolkit::UI::GameScreen;
