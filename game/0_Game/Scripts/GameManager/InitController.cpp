/*
 * Runs the launch as one routine spread over several frames. Start settles the loading time, which
 * then serves both the loading screen and the wait before the language scene is opened. The saved
 * record is loaded before anything that depends on its switches.
 */
#include "0_Game/Scripts/GameManager/InitController.h"

#include <exception>

#include "0_Game/Scripts/GameManager/GameManager.h"
#include "0_Game/Scripts/GameManager/LocalizationController.h"
#include "2_Toolkit/Audio/Sounds.h"
#include "2_Toolkit/Database/DataManager.h"
#include "2_Toolkit/FlashlightController.h"
#include "2_Toolkit/VibrateManager/VibrationManager.h"
#include "_FrameWork_Kelvo/3rd/3rd/Analytics/RemoteConfigControl.h"
#include "engine/device/permissions.h"
#include "engine/platform/log.h"

void InitController::Start() {
    const RemoteConfigControl* remote = RemoteConfigControl::instance.Get();
    constexpr int kFallback = RemoteConfigControl::kDefaultTimeLoadStartApp;
    if (!remote)
        engine::Log::Error("InitController: no remote configuration holder in the scene; loading for {0} s", kFallback);
    // Zero stands in for a missing holder, so that case and any setting below 1 both end at the
    // fallback; a setting of 5 gives 5 seconds.
    const int seconds = remote ? remote->time_load_startapp : 0;
    _initTime = static_cast<float>(seconds < 1 ? kFallback : seconds);
    Initialize();
}

void InitController::Initialize() { StartRoutine(RunStartUp()); }

engine::Task<> InitController::RunStartUp() {
    engine::Engine& e = engine::Engine::Current();
    co_await engine::NextFrame();
    e.time().vSyncCount = 0;
    co_await engine::NextFrame();
    e.time().targetFrameRate = 61;
    if (InitView* view = _view.Get()) view->Show(_initTime);

    DataManager& data = DataManager::Instance();
    // Init must come before the GameData reads below, which copy the saved switches to audio and
    // vibration.
    data.Init();
    Audio().SetSoundMuted(!data.GameData().IsSoundOn);
    Audio().SetMusicMuted(!data.GameData().IsMusicOn);
    VibrationManager::isVibrateOn = data.GameData().IsVibrationOn;

    LocalizationController::Instance().SetNewLocale(0);
    auto& permissions = engine::Permissions::Instance();
    if (!permissions.HasUserAuthorizedPermission(kCameraPermission)) permissions.RequestUserPermission(kCameraPermission);
    // Started after the mute switches are set, so a player who turned music off does not hear it
    // at launch.
    PlayMusic(Music::BGM);
    co_await engine::NextFrame();
    FlashlightController::Instance().InitFlash();

    co_await engine::WaitSeconds(_initTime);
    // A cancelled load is passed on, so it ends this routine as a cancellation and is not logged
    // as an error. Other failures are logged and the routine ends normally, leaving the current
    // scene in place.
    try {
        co_await GameManager::Instance().LoadScene("LanguageSelect", true);
    } catch (const engine::OperationCanceled&) {
        throw;
    } catch (const std::exception& error) {
        engine::Log::Error("Start-up could not open the language scene: {0}", error.what());
    }
}
