// vehicle-sim: command-line entry point of Vehicle Simulator.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "dump.h"
#include "engine/assets/assets_root.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/file_preferences.h"
#include "engine/platform/log.h"
#include "engine/platform/observations.h"
#include "engine/platform/random.h"
#include "engine/platform/settings.h"
#include "engine/scripting/script_commands.h"
#include "engine/platform/url_opener.h"
#include "event_file.h"
#include "game_session.h"
#include "options.h"
#include "presenter_glue.h"
#include "script_runner.h"

namespace {

constexpr const char* kVersion = "0.1.0";

// The settings file named on the command line, else the one shipped with the assets.
std::optional<engine::Settings> LoadSettings(const Options& options) {
    std::filesystem::path path = options.settingsFile;
    if (path.empty()) {
        path = engine::DefaultAssetsRoot() / "settings.json";
        if (!std::filesystem::exists(path)) return engine::Settings{};
    }
    auto loaded = engine::Settings::LoadFile(path);
    if (!loaded) {
        std::fprintf(stderr, "vehicle-sim: %s\n", loaded.Error().c_str());
        return std::nullopt;
    }
    return std::move(loaded).Value();
}

// Without a script: the start-up runs to the language screen, then one dump.
int RunToLanguageScreen(GameSession& session) {
    const int limit = static_cast<int>(120.f / session.FrameTime());
    for (int i = 0; i < limit; ++i) {
        session.Step();
        if (session.engine().QuitRequested()) return 0;
        if (session.engine().scenes().ActiveScene().name == "LanguageSelect") {
            session.Step(2);  // the screen registry shows its start screen on its first frame
            std::cout << DumpState(session.engine()) << std::endl;
            return 0;
        }
    }
    std::fprintf(stderr, "vehicle-sim: the language screen did not come up within 120 s of game time\n");
    return 1;
}

// The script commands, as the README's table lists them.
void PrintScriptCommands(std::FILE* out) {
    std::fputs("\nScript commands (one a line; '#' starts a comment):\n", out);
    for (const auto& [word, command] : engine::ScriptCommands::All()) {
        for (const std::string& form : command.usage) std::fprintf(out, "  %s\n", form.c_str());
        std::fprintf(out, "      %s\n", command.does.c_str());
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const std::optional<Options> parsed = ParseOptions(argc, argv, error);
    if (!parsed) {
        std::fprintf(stderr, "vehicle-sim: %s\n\n", error.c_str());
        PrintUsage(stderr);
        return 2;
    }
    const Options& options = *parsed;
    if (options.help) {
        PrintUsage(stdout);
        PrintScriptCommands(stdout);
        return 0;
    }
    if (options.version) {
        std::printf("Vehicle Simulator %s\n", kVersion);
        return 0;
    }
    if (!options.headless && !presenter_glue::Available()) {
        std::fprintf(stderr, "vehicle-sim: this build has no desktop window; run it with --headless (see --help)\n");
        return 2;
    }

    if (std::error_code ec; !options.script.empty() && options.script != "-" &&
                            std::filesystem::is_directory(options.script, ec)) {
        std::fprintf(stderr, "vehicle-sim: the script %s is a folder, not a file\n", options.script.c_str());
        return 2;
    }

    // Never run on with missing art, texts or data: a half-installed copy is refused here.
    if (const engine::AssetsRootSearch assets = engine::FindAssetsRoot(); assets.found.empty()) {
        std::fprintf(stderr, "vehicle-sim: %s\n", engine::DescribeMissingAssets(assets).c_str());
        return 1;
    }

    if (!options.dataDir.empty()) engine::SetDataDir(options.dataDir);
    std::optional<engine::Settings> settings = LoadSettings(options);
    if (!settings) return 2;
    engine::ScopedSettings useSettings(*settings);
    if (options.seed) engine::Random::Shared().Seed(*options.seed);

    // Two copies on one folder would delete each other's half-written saves.
    std::optional<engine::DataFolderLock> lock = engine::DataFolderLock::Acquire(engine::DataDir(), error);
    if (!lock) {
        std::fprintf(stderr, "vehicle-sim: %s\n", error.c_str());
        return 1;
    }

    std::unique_ptr<EventFile> events;
    if (!options.eventsFile.empty()) {
        // Opening truncates: never one of the store's own files, which would lose the record.
        if (engine::FilePreferences::IsStoreFile(engine::DataDir(), options.eventsFile)) {
            std::fprintf(stderr, "vehicle-sim: --events %s names the saved preferences; choose another file\n",
                         options.eventsFile.c_str());
            return 2;
        }
        events = EventFile::Open(options.eventsFile, options.logLevel, error);
        if (!events) {
            std::fprintf(stderr, "vehicle-sim: %s\n", error.c_str());
            return 2;
        }
    }
    // A run whose events file could not be written fails, whatever else it did.
    auto evidence = [&events](int code) {
        const std::string failed = events ? events->WriteError() : std::string();
        if (failed.empty()) return code;
        std::fprintf(stderr, "vehicle-sim: %s\n", failed.c_str());
        return code == 0 ? 1 : code;
    };
    // Headless, an opened address is only recorded and reported.
    engine::UrlOpener::Current().SetHandler(
        [](const std::string& url) { engine::Observations::Emit("url_opened", {{"url", url}}); });

    GameSession session(options);
    if (!session.StartError().empty()) {
        std::fprintf(stderr, "vehicle-sim: the game cannot start: %s\n", session.StartError().c_str());
        return 1;
    }
    if (!options.headless && options.script.empty()) {
        if (!options.screenshot.empty()) std::fprintf(stderr, "vehicle-sim: --screenshot goes with --script or --headless\n");
        session.Begin();
        const int code = presenter_glue::RunWindow(session, error);
        if (code != 0) std::fprintf(stderr, "vehicle-sim: %s\n", error.c_str());
        return evidence(code);
    }
    // A script in the window: every frame it runs is drawn and shown there.
    if (!options.headless) {
        if (const int code = presenter_glue::ShowInWindow(session, error); code != 0) {
            std::fprintf(stderr, "vehicle-sim: %s\n", error.c_str());
            return evidence(code);
        }
    }
    // The last frame as a picture, whatever ended the run.
    auto screenshot = [&](int code) {
        if (options.screenshot.empty()) return code;
        if (presenter_glue::Screenshot(session, options.screenshot, error)) return code;
        std::fprintf(stderr, "vehicle-sim: screenshot: %s\n", error.c_str());
        return code == 0 ? 1 : code;
    };
    if (options.script.empty()) return evidence(screenshot(RunToLanguageScreen(session)));

    ScriptRunner runner(session);
    ScriptRunner::Outcome outcome;
    if (options.script == "-") {
        outcome = runner.Run(std::cin, error);
    } else {
        std::ifstream file(options.script);
        if (!file) {
            std::fprintf(stderr, "vehicle-sim: cannot read the script %s\n", options.script.c_str());
            return 2;
        }
        outcome = runner.Run(file, error);
    }
    if (outcome == ScriptRunner::Outcome::Failed) {
        std::fprintf(stderr, "vehicle-sim: %s: %s\n", options.script.c_str(), error.c_str());
        return evidence(1);
    }
    return evidence(screenshot(0));
}
