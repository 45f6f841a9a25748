/*
 * Runs the garage, where a car is viewed, painted and taken for a drive. Show keeps a copy of the
 * car's config, has CarGarageController display and paint the car, and starts listening; Hide
 * stops the listening and switches the garage off. Swatch taps go straight to the controller as
 * colours. Play and back pass through the gate first, and the garage hides only in the step that
 * follows it.
 */
#include "0_Game/Scripts/Views/CarSimMode/CustomCarScreen/CustomCarScreen.h"

#include "0_Game/Scripts/Gameplay/Car/Garage/CarGarageController.h"
#include "0_Game/Scripts/Views/CarSimMode/CarSimGameplayScreen/CarSimGameplayScreen.h"
#include "2_Toolkit/Audio/Sounds.h"
#include "2_Toolkit/UI/ScreenActions.h"
#include "2_Toolkit/UI/UIManager.h"
#include "2_Toolkit/VibrateManager/VibrationManager.h"
#include "engine/platform/log.h"

namespace {

constexpr std::string_view kCaller = "CustomCarScreen";
constexpr const char* kCarListKey = "CarSelectScreen";
constexpr const char* kSettingsKey = "SettingScreen";

}  // namespace

void CustomCarScreen::Init() {
    GameScreen::Init();
    // This hooks each swatch to its own button for good. The screen listens to the swatches
    // separately, from Show to Hide.
    for (const auto& swatch : _carColorButtons)
        if (CarColorButton* button = swatch.Get()) button->Init();
}

void CustomCarScreen::Show(const CarConfig& carConfig) {
    GameScreen::Show();
    // Stored before SelectDefaultColor, which reads it, and kept for the play button to hand to
    // the drive.
    _currentCarConfig = carConfig;
    if (engine::GameObject* hint = _tutorial.Get()) hint->SetActive(true);
    if (engine::RectTransform* panel = _colorsPanel.Get()) panel->gameObject().SetActive(carConfig.canChangeColor);
    // The car must be shown before it is painted, because the colour goes to the garage's current
    // car.
    CarGarageController::Instance().ShowCar(carConfig.id);
    SelectDefaultColor();
    RegisterEvents();
    CarGarageController::Instance().SetActive(true);
}

void CustomCarScreen::Hide() {
    GameScreen::Hide();
    UnRegisterEvents();
    CarGarageController::Instance().SetActive(false);
}

void CustomCarScreen::SelectDefaultColor() {
    // A car of fixed colour is left as it is; its colour panel is hidden as well.
    if (!_currentCarConfig || !_currentCarConfig->canChangeColor) return;
    // The empty check comes first because front() on an empty vector is undefined.
    const CarColorButton* first = _carColorButtons.empty() ? nullptr : _carColorButtons.front().Get();
    if (!first) {
        engine::Log::Error("CustomCarScreen: no swatch to paint the car with");
        return;
    }
    CarGarageController::Instance().SetColorCurrent3DCar(first->Color());
}

// A second Show without a Hide must not make one tap act twice: every listener is removed
// before it is added.
void CustomCarScreen::RegisterEvents() { Listen(true); }

void CustomCarScreen::UnRegisterEvents() { Listen(false); }

void CustomCarScreen::Listen(bool on) {
    using Self = CustomCarScreen;
    // Four buttons share one type of reference and handler, so a single loop serves them all. A
    // button the scene leaves out is skipped.
    for (auto [ref, handler] : {std::pair{&_playButton, &Self::OnPlayButtonClicked},
                                std::pair{&_backButton, &Self::OnBackButtonClick},
                                std::pair{&_settingsButton, &Self::OnSettingsButtonClick},
                                std::pair{&_infoButton, &Self::OnInfoButtonClick}}) {
        engine::Button* button = ref->Get();
        if (!button) continue;
        button->onClick.RemoveListener(this, handler);
        if (on) button->onClick.AddListener(this, handler);
    }
    for (const auto& swatch : _carColorButtons) {
        CarColorButton* button = swatch.Get();
        if (!button) continue;
        button->OnClick.RemoveListener(this, &Self::OnColorButtonClick);
        if (on) button->OnClick.AddListener(this, &Self::OnColorButtonClick);
    }
    // The hint comes back with every Show and goes at the first drag that follows.
    if (CameraDragger* dragger = _cameraDragger.Get()) {
        dragger->DragStarted.RemoveListener(this, &Self::HideTutorial);
        if (on) dragger->DragStarted.AddListener(this, &Self::HideTutorial);
    }
}

void CustomCarScreen::OnPlayButtonClicked() {
    PlaySound(Sounds::Click);
    ScreenActions::ThroughGate(
        *this,
        [](CustomCarScreen& garage) {
            garage.Hide();
            auto* drive = UIManager::Instance().GetScreen<CarSimGameplayScreen>();
            if (!drive) {
                engine::Log::Error("CustomCarScreen: no car screen in this scene");
                return;
            }
            if (!garage._currentCarConfig) {
                engine::Log::Error("CustomCarScreen: no car was shown in the garage");
                return;
            }
            // The drive gets a copy of its own, so nothing it does with the config reaches back
            // into the garage's stored one.
            const CarConfig car = *garage._currentCarConfig;
            drive->Show(car);
        },
        kPlayPlacement, kCaller);
}

void CustomCarScreen::OnBackButtonClick() {
    ScreenActions::ButtonFeedback();
    ScreenActions::ThroughGate(
        *this,
        [](CustomCarScreen& garage) {
            garage.Hide();
            // The list is found by its key, and a null result leaves nothing to show.
            if (GameScreen* list = ScreenActions::FindScreen(kCarListKey, kCaller)) list->Show();
        },
        kBackPlacement, kCaller);
}

void CustomCarScreen::OnSettingsButtonClick() {
    ScreenActions::ButtonFeedback();
    // Settings opens over the garage, which stays active and goes on listening.
    if (GameScreen* settings = ScreenActions::FindScreen(kSettingsKey, kCaller)) settings->Show();
}

void CustomCarScreen::OnInfoButtonClick() {
    PlaySound(Sounds::Click);
    ScreenActions::ThroughGate([] {}, kInfoPlacement, kCaller);
}

void CustomCarScreen::OnColorButtonClick(engine::Color color) { CarGarageController::Instance().SetColorCurrent3DCar(color); }

void CustomCarScreen::HideTutorial() {
    if (engine::GameObject* hint = _tutorial.Get()) hint->SetActive(false);
}

void CustomCarScreen::SelectItemColor(CarColorButton* itemColor, const std::function<void(bool)>& callback) {
    // The callback hears whether this swatch was already the selected one, so it must run before
    // the selection changes. Choosing A, A, then B from no selection reports false, true, false.
    if (callback) callback(itemColor == _currentColorButtonSelected.Get());
    _currentColorButtonSelected = itemColor;
}
