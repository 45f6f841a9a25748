/*
 * Builds the car list from the catalogue and runs the selection with its picture animation. Init
 * makes the tiles and hooks them; Show refreshes the locks and picks a first car; a tap unlocks if
 * needed and goes on to SelectCar. The picture moves as a chain of tweens, each started by the one
 * before and held in _pictureMove, while _isPlayingAnim blocks further selections until the last
 * one ends. A chain that breaks off is caught by EndStoppedAnimation, which runs each frame and
 * before each tap or selection is judged.
 */
#include "0_Game/Scripts/Views/CarSimMode/CarSelectScreen/CarSelectScreen.h"

#include <cmath>
#include <string>
#include <utility>

#include "0_Game/Scripts/Configs/CarConfigCollection.h"
#include "0_Game/Scripts/Views/CarSimMode/CustomCarScreen/CustomCarScreen.h"
#include "0_Game/Scripts/Views/HomeScreen.h"
#include "0_Game/Scripts/Views/SettingsView/SettingScreen.h"
#include "2_Toolkit/Database/ConfigManager.h"
#include "2_Toolkit/Database/DataManager.h"
#include "2_Toolkit/UI/RateUsScreen.h"
#include "2_Toolkit/UI/ScreenActions.h"
#include "2_Toolkit/UI/UIManager.h"
#include "engine/platform/log.h"
#include "engine/platform/preferences.h"
#include "engine/tweens/tweens.h"
#include "engine/tweens/ui_tweens.h"

namespace {

constexpr std::string_view kCaller = "CarSelectScreen";

}  // namespace

void CarSelectScreen::Init() {
    GameScreen::Init();
    // The base Init runs on every call, the rest once: a second pass would add another set of
    // tiles and double every listener.
    if (_built) return;
    _built = true;
    if (engine::Image* picture = _carImage.Get())
        rectTfCar = picture->rectTransform();
    else
        engine::Log::Error("CarSelectScreen: no car picture is set; selections show no picture");
    // Must come before the loop over _carItems below, which hooks the tiles made here.
    GenerateCars();
    if (engine::Button* b = _raceButton.Get()) b->onClick.AddListener(this, &CarSelectScreen::OnPlayButtonClicked);
    if (engine::Button* b = _settingButton.Get()) b->onClick.AddListener(this, &CarSelectScreen::OnClickedButtonSetting);
    if (engine::Button* b = _backButton.Get()) b->onClick.AddListener(this, &CarSelectScreen::OnBackButtonClicked);
    for (const auto& ref : _carItems)
        if (CarItem* item = ref.Get()) item->OnClick.AddListener(this, &CarSelectScreen::OnCarItemClicked);
}

void CarSelectScreen::GenerateCars() {
    const auto cars = ConfigManager::Instance().GetConfig<CarConfigCollection>();
    if (!cars) {
        engine::Log::Error("CarSelectScreen: no car catalogue is registered; the list stays empty");
        return;
    }
    engine::RectTransform* container = _carItemsContainer.Get();
    if (!_carItemPrefab || !container) {
        engine::Log::Error("CarSelectScreen: no tile template or container is set; the list stays empty");
        return;
    }
    engine::Engine& e = gameObject().engine();
    for (int i = 0; i < cars->GetCount(); ++i) {
        const CarConfig& car = *cars->GetItem(i);
        engine::GameObject* tile = e.Instantiate(*_carItemPrefab, &container->gameObject());
        CarItem* item = tile ? tile->GetComponent<CarItem>() : nullptr;
        if (!item) {
            engine::Log::Error("CarSelectScreen: the tile template holds no CarItem");
            // The tile was already placed in the container, so it is removed again. The loop then
            // stops, because the same template would fail for every other car.
            if (tile) e.Destroy(tile);
            return;
        }
        tile->SetName(CarTypeName(car.id));
        item->Init(car, i);
        _carItems.emplace_back(item);
    }
}

void CarSelectScreen::Show() {
    GameScreen::Show();
    // Locks are read from the saved record on each showing, so unlocks made while the list was
    // hidden appear too.
    UpdateLockStatusAllCars();
    SelectDefaultCar();
    AskRateUsOnce();
}

void CarSelectScreen::UpdateLockStatusAllCars() {
    for (const auto& ref : _carItems)
        if (CarItem* item = ref.Get()) item->UpdateLockStatus();
}

void CarSelectScreen::SelectDefaultCar() {
    if (_currentSelectedCarItem) return;  // the selection survives hiding and showing
    for (const auto& ref : _carItems) {
        CarItem* item = ref.Get();
        if (item && item->IsUnlocked()) {
            SelectCar(item);
            return;
        }
    }
}

void CarSelectScreen::AskRateUsOnce() {
    engine::Preferences& prefs = engine::Preferences::Current();
    const int count = prefs.GetInt(kShowCountKey, 0);
    // With the limit at 2, the first showing stores 1 and the second stores 2. The third finds 2
    // and goes on to the popup, and from the fourth on the asked key ends the method.
    if (count < kShowingsBeforeRateUs) {
        engine::Log::Info(kCountLine);
        prefs.SetInt(kShowCountKey, count + 1);
        return;
    }
    if (prefs.HasKey(kRateUsAskedKey)) return;
    if (RateUsScreen* rateUs = UIManager::Instance().GetScreen<RateUsScreen>())
        rateUs->Show();  // it decides by its own key whether it opens
    else
        engine::Log::Error("CarSelectScreen: no rate-us popup in this scene");
    prefs.SetString(kRateUsAskedKey, std::string(kRateUsAskedValue));
}

engine::Vector2 CarSelectScreen::OvershootPoint() const {
    // A drag that is not a number would send the picture nowhere: the usual one stands in.
    const float drag = std::isfinite(angularDrag) ? angularDrag : kDefaultAngularDrag;
    // The entry direction is (1500, 300), about 1530 long. With a drag of 20 the point lies about
    // (19.6, 3.9) beyond the rest point, at roughly (-19.6, 181.1).
    return kRestPoint - (kEntryStart - kRestPoint).Normalized() * drag;
}

bool CarSelectScreen::IsPictureMoving() const { return _isPlayingAnim && _pictureMove.IsActive(); }

void CarSelectScreen::Update() {
    if (_isPlayingAnim) EndStoppedAnimation();
}

void CarSelectScreen::EndStoppedAnimation() {
    // A finished move either starts the next one or, as the last, clears the flag. So the flag
    // still set with no active move means the chain was cut short.
    if (!_isPlayingAnim || _pictureMove.IsActive()) return;
    _isPlayingAnim = false;
    engine::Log::Warning("CarSelectScreen: the car picture's move was stopped before its end; it rests now");
    engine::RectTransform* picture = rectTfCar.Get();
    const CarItem* selected = _currentSelectedCarItem.Get();
    if (!picture || !selected) return;
    picture->SetAnchoredPosition(kRestPoint);
    // The cut may have come during the drive out, before DriveIn changed the sprite. Without this
    // the picture would still show the previous car.
    if (engine::Image* image = _carImage.Get()) image->SetSprite(selected->Config().spriteCarReviewGarage);
}

void CarSelectScreen::SelectCar(CarItem* itemCar) {
    // Clears the flag of a broken chain first, or the next line would refuse this selection.
    EndStoppedAnimation();
    if (_isPlayingAnim || itemCar == _currentSelectedCarItem.Get()) return;
    if (!itemCar) return;  // nothing to select
    for (const auto& ref : _carItems)
        if (CarItem* item = ref.Get()) item->Normal();
    _isPlayingAnim = true;
    engine::SpritePtr sprite = itemCar->Config().spriteCarReviewGarage;
    // Read before _currentSelectedCarItem changes below. On the first selection there is no old
    // car to drive out, so the new one enters at once.
    const bool carOnShow = _currentSelectedCarItem.Get() != nullptr;
    engine::RectTransform* picture = rectTfCar.Get();
    if (carOnShow && picture) {
        // A change of car takes 0.5 + 0.5 + 0.2 = 1.2 seconds and the first selection 0.7, as it
        // skips the drive out. Taps on tiles do nothing in that time.
        _pictureMove = engine::Tweens::AnchorPos(picture, kExitEnd, kExitSeconds)
                           .SetLink(this)
                           .OnComplete([this, sprite] {
                               // Jumps from the left end to the right start between the two moves,
                               // so the new car enters from the upper right.
                               if (engine::RectTransform* p = rectTfCar.Get()) p->SetAnchoredPosition(kEntryStart);
                               DriveIn(sprite);
                               PlayFlames();
                           });
        PressTile(*itemCar);
    } else {
        if (picture) picture->SetAnchoredPosition(kEntryStart);
        DriveIn(sprite);
        PlayFlames();
        PressTile(*itemCar);
    }
    _currentSelectedCarItem = itemCar;
    itemCar->Highlight();
    if (!picture) _isPlayingAnim = false;  // no picture to wait for
}

void CarSelectScreen::DriveIn(engine::SpritePtr sprite) {
    if (engine::Image* image = _carImage.Get()) image->SetSprite(std::move(sprite));
    _pictureMove = engine::Tweens::AnchorPos(rectTfCar.Get(), OvershootPoint(), kEntrySeconds)
                       .SetLink(this)
                       .OnComplete([this] { Settle(); });
}

void CarSelectScreen::Settle() {
    // The last link of the chain: its completion is what lets tiles be tapped again.
    _pictureMove = engine::Tweens::AnchorPos(rectTfCar.Get(), kRestPoint, kSettleSeconds)
                       .SetLink(this)
                       .OnComplete([this] { _isPlayingAnim = false; });
}

void CarSelectScreen::PlayFlames() {
    for (const auto& ref : _flamesFx)
        if (engine::UIParticle* flames = ref.Get()) flames->Play();
}

void CarSelectScreen::PressTile(CarItem& item) {
    engine::GameObject& tile = item.gameObject();
    // The tile shrinks to 0.94 and returns to 1, 0.05 seconds each way. This runs apart from
    // _pictureMove and does not hold up the next tap.
    engine::Tweens::Scale(tile, kPressScale, kPressSeconds).SetEase(engine::Ease::InSine).OnComplete([&tile] {
        engine::Tweens::Scale(tile, 1.f, kPressSeconds);
    });
}

void CarSelectScreen::OnCarItemClicked(CarItem* carItem) {
    EndStoppedAnimation();
    if (_isPlayingAnim || !carItem) return;  // not even a sound while the picture moves
    ScreenActions::ButtonFeedback();
    if (!carItem->IsUnlocked()) {
        // Unlocking comes before the refresh, since the tiles read the saved record to decide
        // whether their overlay shows.
        DataManager::Instance().UnlockCar(carItem->Config().id);  // saved at once
        UpdateLockStatusAllCars();
    }
    SelectCar(carItem);
}

void CarSelectScreen::OnPlayButtonClicked() {
    ScreenActions::ButtonFeedback();
    ScreenActions::ThroughGate(
        *this,
        [](CarSelectScreen& list) {
            // The selection is read when the gate runs this step, not at the moment of the tap.
            const CarItem* selected = list._currentSelectedCarItem.Get();
            if (!selected) {
                engine::Log::Info(kNoCarLine);
                return;
            }
            // Looked up before the list hides, so a missing garage leaves the player on the list.
            // The back button treats the home menu the same way.
            CustomCarScreen* garage = UIManager::Instance().GetScreen<CustomCarScreen>();
            if (!garage) {
                engine::Log::Error("CarSelectScreen: no garage in this scene; the list stays");
                return;
            }
            list.Hide();
            garage->Show(selected->Config());
        },
        kPlayPlacement, kCaller);
}

void CarSelectScreen::OnBackButtonClicked() {
    ScreenActions::ButtonFeedback();
    HomeScreen* home = UIManager::Instance().GetScreen<HomeScreen>();
    if (!home) {
        engine::Log::Error("CarSelectScreen: no home menu in this scene");
        return;
    }
    Hide();
    home->Show();
}

void CarSelectScreen::OnClickedButtonSetting() {
    ScreenActions::ButtonFeedback();
    // Settings opens on top: the list is not hidden and keeps its selection.
    if (SettingScreen* settings = UIManager::Instance().GetScreen<SettingScreen>())
        settings->Show();
    else
        engine::Log::Error("CarSelectScreen: no settings overlay in this scene");
}
