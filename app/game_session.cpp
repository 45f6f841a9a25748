/*
 * Owns what one launch of the game needs and rebuilds it for the next. Prepare creates
 * preferences, engine, driver and services in that order, Begin starts the game's scenes once, and
 * Step runs frames until the count is reached or the game asks to quit. A restart is Stop followed
 * by Prepare, with the phone clock and a tapped notification's id carried across in members.
 */
#include "game_session.h"

#include <cmath>

#include "Scenes/GameBoot.h"
#include "engine/core/local_clock.h"
#include "engine/device/permissions.h"
#include "engine/platform/data_folder.h"
#include "engine/services/consent/consent_service.h"
#include "engine/services/notifications/local_notifications.h"
#include "engine/ui/event_system.h"
#include "presenter_glue.h"

GameSession::GameSession(const Options& options) : options_(options), frameTime_(options.frameTime) {
    if (options.clock) clockSeconds_ = static_cast<double>(options.clock->Seconds());
    Prepare();
}

GameSession::~GameSession() { Stop(); }

void GameSession::Prepare() {
    prefs_ = std::make_unique<engine::FilePreferences>(engine::DataDir());
    prefsScope_ = std::make_unique<engine::ScopedPreferences>(*prefs_);
    engine_ = std::make_unique<engine::Engine>();
    driver_ = std::make_unique<engine::UiTestDriver>(*engine_, frameTime_);
    // As on a phone, a system dialog coming up ends the gestures of the fingers on the game.
    dialogHook_ = engine_->AddFrameHook(engine::FramePhase::EndOfFrame, [this, dialogUp = false]() mutable {
        const bool up = !engine::Permissions::Instance().PendingRequests().empty() ||
                        engine::ConsentService::Of(*engine_).IsFormOnScreen();
        // Only the frame in which a dialog comes up cancels the fingers; while it stays up,
        // nothing more is cancelled.
        if (up && !dialogUp)
            for (int finger = 0; finger < kFingers; ++finger)
                if (driver_->IsDown(finger)) engine_->Service<engine::EventSystem>().QueuePointerCancel(finger);
        dialogUp = up;
    });
    if (clockSeconds_) engine::LocalClock::Of(*engine_).SetSeconds(*clockSeconds_);
    // The phone's notifications exist before the app starts: what fell due is delivered first.
    engine::NotificationService::Install(*engine_,
                                         engine::LocalNotifications::FromSettings(*engine_, launchNotification_));
    // The id is used up here, so a later plain Restart is not opened from the same notification.
    launchNotification_.reset();
    auto prepared = GameBoot::Prepare(*engine_);
    startError_ = prepared ? std::string() : prepared.Error();
    begun_ = false;
}

void GameSession::Begin() {
    if (begun_ || !startError_.empty()) return;
    begun_ = true;
    GameBoot::Start(*engine_);
}

void GameSession::Stop() {
    // The clock is read before the engine goes, because it belongs to that engine and Prepare sets
    // it again on the next one.
    if (engine_ && engine::LocalClock::Of(*engine_).IsSet()) clockSeconds_ = engine::LocalClock::Of(*engine_).NowSeconds();
    presenter_glue::Release(*this);
    // Teardown runs against the order of Prepare, because the driver refers to the engine and the
    // scope to the preferences.
    driver_.reset();
    engine_.reset();
    prefsScope_.reset();
    prefs_.reset();
    GameBoot::ResetProcessState();
    engine::Permissions::Instance().DismissPending();  // the dialog goes with the killed app
}

void GameSession::Step(int frames) {
    Begin();
    for (int i = 0; i < frames && !engine_->QuitRequested(); ++i) {
        engine_->Step(frameTime_);
        if (afterFrame_) afterFrame_();
    }
}

void GameSession::RunFor(float seconds) {
    if (!(seconds > 0.f)) return;
    // Rounds up to whole frames: with 0.02 s frames, 1.01 s gives 51. The small subtraction keeps
    // a quotient such as 50.00001 from becoming 51 as well.
    const int frames = static_cast<int>(std::ceil(seconds / frameTime_ - 1e-4f));
    Step(frames);
}

void GameSession::Restart() {
    Stop();
    Prepare();
}

void GameSession::RestartFromNotification(int id) {
    Stop();
    launchNotification_ = id;
    Prepare();
}
