#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "0_Game/Scripts/Views/CarSimMode/CarSelectScreen/CarItem.h"
#include "2_Toolkit/UI/GameScreen.h"
#include "engine/core/math.h"
#include "engine/particles/ui_particle.h"
#include "engine/tweens/tween_handle.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

// The car list, the car simulator's first screen: a tile for every car of the catalogue and
// a large picture of the selected car. A tap on a locked tile unlocks that car for good; a tap
// selects it, and the picture drives out to the lower left while the new car drives in from
// the upper right, overshoots and settles, with flames. Play leads through the interstitial
// gate to the garage with the selected car; back returns to the home menu.
class CarSelectScreen : public GameScreen {
    VS_CLASS(CarSelectScreen)

public:
    static constexpr std::string_view kPlayPlacement = "play";
    static constexpr std::string_view kNoCarLine = "Null roi , xem gi nua";
    // The list's own showings count, and the mark that it asked the rate-us popup once.
    static constexpr std::string_view kShowCountKey = "rateus";
    static constexpr std::string_view kRateUsAskedKey = "rateusisshowed";
    static constexpr std::string_view kRateUsAskedValue = "ZPX";
    static constexpr std::string_view kCountLine = "+ 1";
    static constexpr int kShowingsBeforeRateUs = 2;

    // The large picture's path, in canvas units: it rests at kRestPoint, enters from
    // kEntryStart and leaves for kExitEnd, all on one straight line.
    static constexpr engine::Vector2 kRestPoint{0.f, 185.f};
    static constexpr engine::Vector2 kEntryStart{1500.f, 485.f};
    static constexpr engine::Vector2 kExitEnd{-1500.f, -115.f};
    static constexpr float kExitSeconds = 0.5f;
    static constexpr float kEntrySeconds = 0.5f;
    static constexpr float kSettleSeconds = 0.2f;
    static constexpr float kPressScale = 0.94f;
    static constexpr float kPressSeconds = 0.05f;
    static constexpr float kDefaultAngularDrag = 20.f;

    engine::Ref<engine::Button> _settingButton;
    engine::Ref<engine::Button> _backButton;
    std::shared_ptr<const engine::Template> _carItemPrefab;  // its root carries a CarItem
    engine::Ref<engine::RectTransform> _carItemsContainer;
    engine::Ref<engine::Button> _raceButton;
    engine::Ref<engine::Image> _carImage;
    std::vector<engine::Ref<engine::UIParticle>> _flamesFx;
    // How far past the rest point the arriving picture runs, in canvas units.
    float angularDrag = kDefaultAngularDrag;
    engine::Ref<CarItem> _currentSelectedCarItem;
    std::vector<engine::Ref<CarItem>> _carItems;
    bool _isPlayingAnim = false;
    engine::Ref<engine::RectTransform> rectTfCar;

    // Builds the tiles once, in catalogue order, and hooks the buttons (a later Init only
    // hides the screen).
    void Init() override;
    // Reads every tile's lock again, selects the first unlocked car when none is selected
    // yet, and counts the showing for the rate-us offer.
    void Show() override;
    // Selects `itemCar` with the picture's animation; nothing while an animation runs or when
    // it is already selected.
    void SelectCar(CarItem* itemCar);

    // Where the arriving picture turns back: just past the rest point along its travel.
    engine::Vector2 OvershootPoint() const;
    // The picture is on its way (an animation runs and its move is alive).
    bool IsPictureMoving() const;

protected:
    void Update() override;

private:
    void GenerateCars();
    void UpdateLockStatusAllCars();
    void SelectDefaultCar();
    void AskRateUsOnce();
    void OnCarItemClicked(CarItem* carItem);
    void OnPlayButtonClicked();
    void OnBackButtonClicked();
    void OnClickedButtonSetting();

    // The picture's moves, each started by the end of the one before.
    void DriveIn(engine::SpritePtr sprite);
    void Settle();
    void PlayFlames();
    void PressTile(CarItem& item);
    // A move killed before its end (its tween killed, its picture destroyed) would leave
    // every later tap ignored: the animation is then ended here, the picture at rest.
    void EndStoppedAnimation();

    engine::TweenHandle _pictureMove;
    bool _built = false;
};
