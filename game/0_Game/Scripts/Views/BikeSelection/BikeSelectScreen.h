#pragma once

#include <memory>
#include <vector>

#include "0_Game/Scripts/Views/BikeSelection/BikeUIItem.h"
#include "2_Toolkit/UI/GameScreen.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"

// The bike shop: a row for every bike of the catalogue, ordered by id, with a native-ad row
// after every third bike, the player's money, settings and the way back to the home menu.
class BikeSelectScreen : public GameScreen {
    VS_CLASS(BikeSelectScreen)

public:
    static constexpr const char* kBackPlacement = "back_bike";

    engine::Ref<engine::Text> _currentPlayerMoney;
    engine::Ref<engine::Button> _settingsButton;
    engine::Ref<engine::Button> _backButton;
    engine::Ref<engine::ScrollRect> _bikesScrollRect;
    std::shared_ptr<const engine::Template> _bikeUIItemPrefab;  // its root carries a BikeUIItem
    std::shared_ptr<const engine::Template> _nativeItemPrefab;  // its root carries a NativeAdItem
    std::vector<engine::Ref<BikeUIItem>> _itemList;

    // Builds the rows once (a later Init only hides the screen).
    void Init() override;
    // Shows the list from its top with every row read again from the saved record.
    void Show() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

private:
    void OnSettingsButtonClick();
    void OnBackButtonClick();
    void BuildBikeRows(engine::GameObject& content);
    void BuildAdRows(engine::GameObject& content);

    bool _built = false;
};
