#include "game_session.h"

#include <cmath>

#include "Scenes/GameBoot.h"
#include "engine/platform/data_folder.h"
#include "presenter_glue.h"

GameSession::GameSession(const Options& options) : options_(options), frameTime_(options.frameTime) { Prepare(); }

GameSession::~GameSession() { Stop(); }

void GameSession::Prepare() {
    prefs_ = std::make_unique<engine::FilePreferences>(engine::DataDir());
    prefsScope_ = std::make_unique<engine::ScopedPreferences>(*prefs_);
    engine_ = std::make_unique<engine::Engine>();
    driver_ = std::make_unique<engine::UiTestDriver>(*engine_, frameTime_);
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
    presenter_glue::Release(*this);
    driver_.reset();
    engine_.reset();
    prefsScope_.reset();
    prefs_.reset();
    GameBoot::ResetProcessState();
}

void GameSession::Step(int frames) {
    Begin();
    for (int i = 0; i < frames && !engine_->QuitRequested(); ++i) engine_->Step(frameTime_);
}

void GameSession::RunFor(float seconds) {
    if (!(seconds > 0.f)) return;
    const int frames = static_cast<int>(std::ceil(seconds / frameTime_ - 1e-4f));
    Step(frames);
}

void GameSession::Restart() {
    Stop();
    Prepare();
}
