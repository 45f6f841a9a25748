/*
 * Extends the car world with short ways to open the garage for a car type, press its buttons and
 * read its turntable, hint and colour swatches.
 */
#pragma once

#include "0_Game/Scripts/Configs/CarConfigCollection.h"
#include "0_Game/Scripts/Gameplay/Car/Garage/CarGarageController.h"
#include "0_Game/Scripts/Views/CarSimMode/CustomCarScreen/CustomCarScreen.h"
#include "2_Toolkit/Database/ConfigManager.h"
#include "Scenes/CarWorld.h"
#include "_FrameWork_Kelvo/3rd/3rd/Ads/Gate/AdsManager.h"
#include "_Game/Scripts/Car/3D/CarRotate.h"

// The real "Gameplay" scene with the menus it starts with closed and an interstitial gate in
// it, so the garage's buttons pass their placements.
struct GarageWorld : CarWorld {
    // The base constructor has already loaded the scene and run a frame, so the UI manager can be
    // used here.
    GarageWorld() {
        engine.CreateGameObject("AdsManager")->AddComponent<AdsManager>();
        UIManager::Instance().CloseAllViews();
        Frames(1);
    }
    CustomCarScreen& Garage() { return *UIManager::Instance().GetScreen<CustomCarScreen>(); }
    CarGarageController& Controller() { return CarGarageController::Instance(); }
    CarRotate& Turntable() { return *Controller().Garage(); }
    CameraDragger& Dragger() { return *Garage()._cameraDragger.Get(); }
    // Both lookups are dereferenced unchecked, so the type must be in the catalogue.
    const CarConfig& Catalogued(CarType type) {
        return *ConfigManager::Instance().GetConfig<CarConfigCollection>()->GetConfig(type);
    }
    void Open(CarType type = CarType::Camaro) {
        Garage().Show(Catalogued(type));
        Frames(1);
    }
    bool HintShown() { return Garage()._tutorial.Get()->activeSelf(); }
    bool TurntableOn() { return Turntable().gameObject().activeInHierarchy(); }
    // Invokes the event directly, without a hit test, so a covered button still responds, unlike
    // with Tap().
    static void Click(const engine::Ref<engine::Button>& button) { button.Get()->onClick.Invoke(); }
    // A negative index turns into a huge size, so at() throws for it as well as for one past the
    // end.
    engine::Color Swatch(int i) { return Garage()._carColorButtons.at(static_cast<std::size_t>(i)).Get()->Color(); }
};
