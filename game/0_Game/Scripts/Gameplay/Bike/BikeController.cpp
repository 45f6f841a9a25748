/*
 * Runs one bike through a ride: Init stores the config, fills the tank and enters Stop, and from
 * then on each Update ticks the current state and draws the speed and fuel which that tick left.
 * The states write CurrentSpeed and CurrentFuel directly and move on through ChangeBikeState,
 * which pairs one state's Exit with the next one's Enter. An empty tank goes through OnOutOfFuel,
 * which hooks Refuel to the popup and idles the bike. Until Init has run, Update does nothing.
 */
#include "0_Game/Scripts/Gameplay/Bike/BikeController.h"

#include <cmath>

#include "0_Game/Scripts/Gameplay/Bike/BikeTutorial.h"
#include "0_Game/Scripts/Gameplay/Bike/Parts/BikeNeedle.h"
#include "0_Game/Scripts/Gameplay/Bike/States/BikeState.h"
#include "0_Game/Scripts/Views/RefuelScreen.h"
#include "2_Toolkit/UI/UIManager.h"
#include "2_Toolkit/Utilities/UIUtilities.h"
#include "2_Toolkit/Utilities/WholeNumber.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/platform/log.h"
#include "engine/tweens/tweens.h"

namespace {

constexpr float kFitSpacing = 100.f;
constexpr float kMaxZoom = 1.2f;
// From scale 1 the picture needs 0.2 / 0.05 = 4 seconds of throttle to reach kMaxZoom.
constexpr float kZoomPerSecond = 0.05f;
constexpr float kZoomBackSeconds = 1.f;
constexpr float kHiddenHandleScale = 1.2f;

// A missing popup is logged here, so callers just skip their popup step: the bike still idles and
// the tank is still filled.
RefuelScreen* FindRefuelScreen() {
    RefuelScreen* screen = UIManager::Instance().GetScreen<RefuelScreen>();
    if (!screen) engine::Log::Error("BikeController: no refuel popup is registered");
    return screen;
}

}  // namespace

void BikeController::Init(const BikeConfig& config) {
    // The bike keeps its own copy. It is set before Enter and the tutorial because states read it
    // through Config().
    _config = config;
    CurrentFuel = static_cast<float>(config.FuelCapacity);
    // Set directly and not through ChangeBikeState, as there is no earlier state to exit. With no
    // Stop state this stays null, and Update then skips the tick.
    _currentState = GetState(BikeStateKey::Stop);
    if (BikeState* stop = _currentState.Get())
        stop->Enter();
    else
        engine::Log::Error("BikeController: the bike \"{0}\" has no Stop state", config.BikeName);
    if (BikeTutorial* tutorial = _tutorial.Get()) tutorial->StartTutorial();
    engine::Image* image = _bikeImage.Get();
    engine::RectTransform* container = _bikeContainer.Get();
    if (image && container) {
        // The picture takes its sprite's own size first, so the fit starts from that and not from
        // the size set on the template.
        image->SetNativeSize();
        if (engine::RectTransform* picture = image->rectTransform())
            UIUtilities::FitParent(*picture, *container, kFitSpacing, FitType::SizeDelta);
    }
}

void BikeController::Update() {
    if (!_config) return;
    // A tick may change the state. The new state gets its first tick in the next frame, while the
    // readouts below already show this tick's values.
    if (BikeState* state = _currentState.Get()) state->Tick();
    if (engine::Text* speed = _currentSpeedTMP.Get()) {
        const double whole = std::trunc(static_cast<double>(CurrentSpeed));
        // The text is rewritten only when the whole part changes: going from 42.1 to 42.9 leaves
        // it alone, 43.0 writes it. The empty _speedShown makes the first frame write.
        if (!_speedShown || *_speedShown != whole) {
            speed->SetText(WholeNumberText(CurrentSpeed));
            _speedShown = whole;
        }
    }
    if (engine::Image* bar = _fuelBar.Get()) bar->SetFillAmount(CurrentFuel / static_cast<float>(_config->FuelCapacity));
    if (BikeNeedle* needle = _needle.Get()) needle->ChangeAngle(CurrentSpeed);
}

// The first state with the key wins, so a second one with the same key is never used. Unset
// references are skipped.
BikeState* BikeController::GetState(BikeStateKey key) const {
    for (const auto& ref : _states)
        if (BikeState* state = ref.Get(); state && state->Key == key) return state;
    return nullptr;
}

BikeStateKey BikeController::CurrentState() const {
    const BikeState* state = _currentState.Get();
    return state ? state->Key : BikeStateKey::Stop;
}

void BikeController::ChangeBikeState(BikeStateKey key) {
    // Looked up before anything is exited, so a missing state leaves the current one running with
    // its listeners in place. Asking for the state already current runs its Exit and then its
    // Enter.
    BikeState* next = GetState(key);
    if (!next) {
        engine::Log::Error("BikeController: no {0} state on this bike", std::string(BikeStateName(key)));
        return;
    }
    if (BikeState* current = _currentState.Get()) current->Exit();
    // Switched between the two calls: CurrentState() still gives the old key during Exit and gives
    // the new one during Enter.
    _currentState = next;
    next->Enter();
}

// Called from within the accelerate state's Tick, so the change to Idle runs that state's Exit
// before its Tick has returned. The change happens with or without a popup.
void BikeController::OnOutOfFuel() {
    if (RefuelScreen* popup = FindRefuelScreen()) {
        popup->Show();
        popup->RefuseButtonClicked.AddListener(this, &BikeController::Refuel);
    }
    ChangeBikeState(BikeStateKey::Idle);
}

// Takes its own listener off again, so one empty tank gives one refill. The engine state is left
// as it is.
void BikeController::Refuel() {
    if (RefuelScreen* popup = FindRefuelScreen()) popup->RefuseButtonClicked.RemoveListener(this, &BikeController::Refuel);
    if (_config) CurrentFuel = static_cast<float>(_config->FuelCapacity);
}

// The handle picture is enlarged to 1.2 while the controls are hidden; ShowUI sets it back to 1.
void BikeController::HideUI() {
    if (engine::GameObject* panel = _fuelBarPanel.Get()) panel->SetActive(false);
    for (const auto& ref : _controllerButtons) {
        if (engine::GameObject* control = ref.Get()) control->SetActive(false);
        if (engine::Image* handle = _bikeHandleImage.Get())
            handle->transform().SetLocalScale({kHiddenHandleScale, kHiddenHandleScale, kHiddenHandleScale});
    }
}

void BikeController::ShowUI() {
    if (engine::GameObject* panel = _fuelBarPanel.Get()) panel->SetActive(true);
    for (const auto& ref : _controllerButtons) {
        if (engine::GameObject* control = ref.Get()) control->SetActive(true);
        if (engine::Image* handle = _bikeHandleImage.Get()) handle->transform().SetLocalScale({1.f, 1.f, 1.f});
    }
}

void BikeController::ScaleBike() {
    engine::RectTransform* container = _bikeContainer.Get();
    if (!container) return;
    const float x = container->localScale().x;
    // Tested before the step, so the last one may end slightly above the limit: 1.1995 plus 0.001
    // for a 0.02 s frame gives 1.2005, and growth stops there. The x scale stands for all three
    // axes.
    if (x >= kMaxZoom) return;
    const float next = x + engine::Time::deltaTime() * kZoomPerSecond;
    container->SetLocalScale({next, next, next});
}

void BikeController::NormalizeBike() {
    engine::RectTransform* container = _bikeContainer.Get();
    if (!container) return;
    // An ease still running is dropped first, so that two tweens never pull on the same scale. The
    // way back takes one second from any size.
    engine::Tweens::Kill(container);
    engine::Tweens::Scale(container, 1.f, kZoomBackSeconds);
}

void BikeController::OnExit() {
    if (BikeTutorial* tutorial = _tutorial.Get()) tutorial->CompleteTutorial();
}

// Reports the first problem found, testing the states in the order listed below.
std::string BikeController::CheckTemplate(engine::Engine& engine, const engine::Template& source) {
    // Built under a switched-off holder: nothing in the copy wakes, starts or plays.
    engine::GameObject* holder = engine.CreateGameObject("[bike template check]");
    holder->SetActive(false);
    engine::GameObject* root = engine.Instantiate(source, holder);
    std::string problem;
    const BikeController* bike = root ? root->GetComponent<BikeController>() : nullptr;
    if (!bike) {
        problem = "the template has no bike controller on its root";
    } else {
        for (BikeStateKey key : {BikeStateKey::Stop, BikeStateKey::Idle, BikeStateKey::Accelerating, BikeStateKey::Brake})
            if (const BikeState* state = bike->GetState(key); !state) {
                problem = "the template has no " + std::string(BikeStateName(key)) + " state";
                break;
            } else if (state->_bikeController.Get() != bike) {
                // Each state carries its own reference back to a bike. In the copy it has to point
                // at the copied controller, not at another bike or at nothing.
                problem = "the template's " + std::string(BikeStateName(key)) + " state is not tied to its bike";
                break;
            }
    }
    // The copy sits under the holder and goes with it; the message is a string of its own and
    // outlives both.
    engine.Destroy(holder);
    return problem;
}
