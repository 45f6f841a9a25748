#pragma once

#include "2_Toolkit/UI/GameScreen.h"
#include "engine/ui/button.h"

// Covers the game while the phone reaches no network and takes itself away when it does; the
// check runs every frame, also while the overlay is hidden. OK opens the Wi-Fi settings.
class NoInternetView : public GameScreen {
    VS_CLASS(NoInternetView)

public:
    static constexpr const char* kWifiSettingsAction = "android.settings.WIFI_SETTINGS";

    engine::Ref<engine::Button> _okButton;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnOkButtonClick();
    void OpenWifiSettings();
};
