/*
 * Builds the first scene: the systems that last for the whole run, the loading screen, and the
 * controller that is given that screen. The systems come first, so they exist before the
 * controller is created. They share one object that survives scene loads, while the loading screen
 * and the controller are ordinary objects of this scene.
 */
#include "0_Game/Scripts/GameManager/GameManager.h"
#include "0_Game/Scripts/GameManager/InitController.h"
#include "0_Game/Scripts/GameManager/LocalizationController.h"
#include "0_Game/Scripts/GameManager/SessionDataManager.h"
#include "0_Game/Scripts/Views/InitView/InitAnimator.h"
#include "0_Game/Scripts/Views/InitView/InitView.h"
#include "2_Toolkit/Database/DataManager.h"
#include "2_Toolkit/FlashlightController.h"
#include "Scenes/GameScenes.h"
#include "Scenes/SceneKit.h"
#include "_FrameWork_Kelvo/3rd/3rd/Ads/Gate/AdsManager.h"
#include "_FrameWork_Kelvo/3rd/3rd/Ads/Gate/AppOpenAdManager.h"
#include "_FrameWork_Kelvo/3rd/3rd/Ads/MobileAds/GoogleMobileAdsManager.h"
#include "_FrameWork_Kelvo/3rd/3rd/Analytics/AnalyticsManager.h"
#include "_FrameWork_Kelvo/3rd/3rd/Analytics/FirebaseManager.h"
#include "_FrameWork_Kelvo/3rd/3rd/Analytics/RemoteConfigControl.h"
#include "_FrameWork_Kelvo/Notifications/NotificationManager.h"
#include "2_Toolkit/Database/ConfigCatalogue.h"
#include "_FrameWork_Kelvo/Common/GDPRManager.h"
#include "engine/assets/asset_database.h"

namespace GameScenes {

using namespace scenekit;

namespace {

// The reminders' configuration from the catalogue, and their texts.
void BuildNotifications(engine::Engine& e, NotificationManager& manager) {
    // Collections of other types fail the cast and are skipped. If several match, the last one
    // wins; if none does, the manager's data is left as it was.
    for (const ConfigCollectionPtr& c : e.Service<LoadedCatalogue>().collections)
        if (auto config = std::dynamic_pointer_cast<const NotificationConfig>(c)) manager.data = config;
    // Assigns the whole list, replacing whatever the manager held before.
    manager.contents = {
        "Your bike is waiting in the garage. Start the engine!",
        "Fuel is full and the road is clear. Time for a ride!",
        "A new paint job is one tap away. Come and paint your car!",
        "Rev it up: the sound board has engines, horns and sirens ready.",
        "Earn more money on a ride and unlock the next bike!",
        "The police light and the siren miss you. Take the car for a drive!",
    };
}

// Everything that lives for the whole run sits on one object kept across scene loads.
void BuildKeptSystems(engine::Engine& e) {
    // Each call creates a new object with a full set of systems and doesn't look for an existing
    // one, so this belongs in a step that runs once per run.
    engine::GameObject& kept = *e.CreateGameObject("GameSystems");
    kept.AddComponent<RemoteConfigControl>();
    kept.AddComponent<GameManager>();
    kept.AddComponent<DataManager>();
    kept.AddComponent<SessionDataManager>();
    kept.AddComponent<FlashlightController>();
    kept.AddComponent<LocalizationController>();
    kept.AddComponent<FirebaseManager>();
    kept.AddComponent<AnalyticsManager>();
    kept.AddComponent<AppOpenAdManager>();
    kept.AddComponent<GoogleMobileAdsManager>();
    kept.AddComponent<AdsManager>();
    BuildNotifications(e, *kept.AddComponent<NotificationManager>());
    kept.AddComponent<GDPRManager>();  // kept, so the consent flow runs once per launch
    // Marking the object keeps every component on it. A system placed on another object would need
    // its own call to outlive this scene.
    e.DontDestroyOnLoad(&kept);
}

InitView& BuildLoadingScreen(engine::Engine& e) {
    InitView& view = MakeScreen<InitView>(e, "InitView", 0);
    engine::GameObject& root = view.gameObject();
    MakeImage(root, "Background", Stretch(), engine::Color::White(), SpriteOrNull(e, "ui/background"));
    MakeText(root, "Title", Centered({0, 560}, {960, 160}), "Vehicle Simulator", 88, palette::Light);
    engine::Image& bike = MakeImage(root, "Bike", Centered({0, 120}, {720, 480}), engine::Color::White(),
                                    SpriteOrNull(e, "ui/loading_bike"));
    bike.gameObject().AddComponent<InitAnimator>();
    view._bikeImage = &engine::RectTransform::Ensure(bike.gameObject());

    engine::Image& frame = MakeImage(root, "BarFrame", Centered({0, -420}, {840, 56}), engine::Color::White(),
                                     SpriteOrNull(e, "ui/loading_bar_back"));
    // A child of the frame with an inset of 6, so the frame's border stays visible around the
    // fill.
    engine::Image& bar = MakeImage(frame.gameObject(), "Bar", Stretch(6.f), engine::Color::White(),
                                   SpriteOrNull(e, "ui/loading_bar_fill"));
    // A filled image shows progress by its fill amount, from 0 for empty to 1 for full, and keeps
    // its size. It starts empty.
    bar.SetType(engine::Image::Type::Filled);
    bar.SetFillMethod(engine::FillMethod::Horizontal);
    bar.SetFillAmount(0.f);
    view._loadingBarImage = &bar;
    view._loadingTMP = &MakeText(root, "LoadingLabel", Centered({0, -500}, {840, 80}), "Loading", 48, palette::Muted);

    // The sound is optional: when the lookup fails, the view keeps its default and the screen is
    // still built.
    auto brake = e.Service<engine::AssetDatabase>().FindSound("brake");
    if (brake) view._brakeSound = brake.Value();
    return view;
}

}  // namespace

void BuildStartup(engine::Engine& e) {
    BuildKeptSystems(e);
    InitView& view = BuildLoadingScreen(e);
    engine::GameObject& controllerObject = *e.CreateGameObject("InitController");
    // The view is assigned only after AddComponent returns, so code that runs while the component
    // is being added can't rely on it yet.
    controllerObject.AddComponent<InitController>()->_view = &view;
}

}  // namespace GameScenes
