#pragma once

#include <string_view>

#include "0_Game/Scripts/Configs/CarConfig.h"
#include "engine/core/component.h"
#include "engine/events/event.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

// One car's tile in the car list: its picture, number and name, a background for the
// selected and one for the normal state, and a lock overlay while the car is locked. A tap on
// the tile (locked or not: the tap is what unlocks it) raises OnClick with the tile.
class CarItem : public engine::Component {
    VS_CLASS(CarItem)

public:
    static constexpr std::string_view kIndexPattern = "No.{0}";

    engine::Event<CarItem*> OnClick;

    engine::Ref<engine::Image> _carImage;
    engine::Ref<engine::Button> _carItemButton;
    engine::Ref<engine::Text> _carNameTMP;
    engine::Ref<engine::Text> _indexTMP;
    engine::Ref<engine::Image> _selectedBackgroundImage;
    engine::Ref<engine::Image> _normalBackgroundImage;
    engine::Ref<engine::RectTransform> _watchAdsOverlay;

    // Shows `config`'s picture and name and the number index + 1; starts listening to the
    // tile's button (once: a second Init only changes what the tile shows).
    void Init(const CarConfig& config, int index);
    // The car is free from the start or in the saved record's unlocked cars.
    bool IsUnlocked() const;
    // The lock overlay shows exactly while the car is locked.
    void UpdateLockStatus();
    void Highlight();
    void Normal();

    // A copy of the catalogue entry, so the tile never points into the catalogue.
    const CarConfig& Config() const { return _config; }

private:
    void OnCarItemButtonClicked();
    void ShowSelected(bool selected);

    CarConfig _config;
    bool _listening = false;
};
