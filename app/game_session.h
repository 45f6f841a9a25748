#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/engine.h"
#include "engine/platform/file_preferences.h"
#include "engine/platform/preferences.h"
#include "engine/ui/ui_test_driver.h"
#include "options.h"

// One run of the game on a data folder: the engine, the player's preferences and the game's
// scenes. A restart ends it as a killed app would and starts a fresh one on the same folder.
//
// The engine and its services exist from construction, but the start-up scene loads only at
// Begin (or the first Step), so a script can set up the phone and the outside services
// before the game's first requests.
class GameSession {
public:
    static constexpr int kFingers = 10;  // fingers 0 to 9

    explicit GameSession(const Options& options);
    ~GameSession();

    engine::Engine& engine() { return *engine_; }
    engine::UiTestDriver& input() { return *driver_; }
    float FrameTime() const { return frameTime_; }

    // Loads the start-up scene, once per launch.
    void Begin();
    bool Begun() const { return begun_; }
    void Step(int frames = 1);
    void RunFor(float seconds);
    // Runs after each frame Step runs, whichever launch it belongs to (a window shows it).
    void SetAfterFrame(std::function<void()> afterFrame) { afterFrame_ = std::move(afterFrame); }
    // The next launch on the same folder; it begins at the next Begin or Step.
    void Restart();
    // Ends the run as a killed app would and starts it again as the tap on notification
    // `id` does.
    void RestartFromNotification(int id);
    // Why the game could not start (a configuration file it cannot read); empty when it did.
    const std::string& StartError() const { return startError_; }

private:
    void Prepare();
    void Stop();

    Options options_;
    float frameTime_;
    std::unique_ptr<engine::FilePreferences> prefs_;
    std::unique_ptr<engine::ScopedPreferences> prefsScope_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::UiTestDriver> driver_;
    engine::FrameHook dialogHook_;
    std::function<void()> afterFrame_;
    std::string startError_;
    bool begun_ = false;
    std::optional<double> clockSeconds_;     // the set phone clock, carried across restarts
    std::optional<int> launchNotification_;  // the next start is opened from this one
};
