#pragma once

#include <string>

#include "engine/assets/sprite.h"
#include "engine/core/component.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

// One bike's row in the shop: picture, engine size, name and price, with buy while the bike
// is locked and play (the play button or the whole row) once it is bought.
class BikeUIItem : public engine::Component {
    VS_CLASS(BikeUIItem)

public:
    static constexpr const char* kPlayPlacement = "bike_select";

    engine::Ref<engine::Button> _selfButton;
    engine::Ref<engine::Button> _playButton;
    engine::Ref<engine::Button> _buyButton;
    engine::Ref<engine::Text> _bikePriceTMP;
    engine::Ref<engine::RectTransform> _bikeImageContainer;
    engine::Ref<engine::Image> _bikeImage;
    engine::Ref<engine::Text> _ccTMP;
    engine::Ref<engine::Text> _bikeNameTMP;
    int _bikeId = 0;
    bool _isUnlocked = false;
    int _bikePrice = 0;

    int Id() const { return _bikeId; }

    void Init(int bikeId, engine::SpritePtr bikeSprite, int bikeCc, int bikePrice, const std::string& bikeName);
    // Reads the bike's state from the saved record and switches the buttons to match.
    void UpdateData();
    // Feedback, the gate, then the first-play mark and the ride with this bike.
    void OnPlayButtonClick();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnBuyButtonClick();
    void ShowUnlocked(bool unlocked);
};
