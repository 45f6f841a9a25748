#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "0_Game/Scripts/Configs/BikeConfig.h"
#include "0_Game/Scripts/Gameplay/Bike/BikeStateKey.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

class BikeState;
class BikeNeedle;
class BikeTutorial;

// The bike while it is ridden: the root of each bike's template. Every frame it runs the
// current engine state, then draws the speed text, the fuel bar and the needle from what
// that step produced.
class BikeController : public engine::Component {
    VS_CLASS(BikeController)

public:
    // Nothing raises these; kept for templates that bind to them.
    std::function<void()> Accelerating;
    std::function<void()> RunningMaxSpeed;

    // Set on the template.
    engine::Ref<engine::RectTransform> _bikeContainer;
    engine::Ref<engine::Image> _bikeImage;
    engine::Ref<engine::GameObject> _fuelBarPanel;
    std::vector<engine::Ref<engine::GameObject>> _controllerButtons;
    engine::Ref<engine::Image> _bikeHandleImage;
    engine::Ref<engine::Text> _currentSpeedTMP;
    engine::Ref<engine::Image> _fuelBar;
    engine::Ref<BikeNeedle> _needle;
    std::vector<engine::Ref<BikeState>> _states;
    engine::Ref<BikeTutorial> _tutorial;

    float CurrentSpeed = 0.f;
    float CurrentFuel = 0.f;

    // Called once by the ride right after the bike was made from config.prefab: fills the
    // tank, enters Stop, starts the first-ride tutorial and fits the bike picture.
    void Init(const BikeConfig& config);
    // Exit of the current state, then Enter of the state with that key. A key the bike has
    // no state for is logged and changes nothing.
    void ChangeBikeState(BikeStateKey state);
    // The tank ran dry: the refuel popup shows, the bike listens for its refill and idles.
    void OnOutOfFuel();
    void HideUI();
    void ShowUI();
    // The bike picture grows while the throttle is held and eases back when it is let go.
    void ScaleBike();
    void NormalizeBike();
    // The ride is ending: the first-ride tutorial counts as done.
    void OnExit();

    // Null before Init.
    const BikeConfig* Config() const { return _config ? &*_config : nullptr; }
    // Stop before Init.
    BikeStateKey CurrentState() const;
    engine::RectTransform* BikeTransform() const { return _bikeContainer.Get(); }

    // What is wrong with a bike template for the ride (no controller on its root, or a state
    // missing), or empty when it is fit. Builds the template off-screen without waking it.
    static std::string CheckTemplate(engine::Engine& engine, const engine::Template& source);

protected:
    void Update() override;

private:
    void Refuel();
    BikeState* GetState(BikeStateKey key) const;

    std::optional<BikeConfig> _config;
    engine::Ref<BikeState> _currentState;
    std::optional<double> _speedShown;  // the whole number the speed text shows
};
