#include "script_runner.h"

#include <charconv>
#include <cmath>
#include <iostream>
#include <sstream>

#include "dump.h"
#include "engine/device/permissions.h"
#include "engine/platform/network.h"
#include "game_session.h"
#include "presenter_glue.h"
#include "script_commands.h"

namespace {

std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

bool ToFloat(const std::string& text, float& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc{} && ptr == end && std::isfinite(out);
}

bool ToInt(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc{} && ptr == end;
}

}  // namespace

bool ScriptRunner::RunLine(const std::string& raw, bool& quit, std::string& error) {
    const std::string line = raw.substr(0, raw.find('#'));
    const std::vector<std::string> w = Words(line);
    if (w.empty()) return true;
    const std::string& cmd = w[0];
    const auto need = [&](std::size_t min, std::size_t max, const char* usage) {
        if (w.size() >= min && w.size() <= max) return true;
        error = std::string("usage: ") + usage;
        return false;
    };
    auto finger = [&](std::size_t index, int& out) {
        out = 0;
        if (w.size() <= index) return true;
        if (ToInt(w[index], out) && out >= 0 && out < 10) return true;
        error = "a finger is a number from 0 to 9";
        return false;
    };
    engine::UiTestDriver& input = session_.input();

    if (cmd == "wait") {
        float seconds = 0.f;
        if (!need(2, 2, "wait SECONDS")) return false;
        if (!ToFloat(w[1], seconds) || seconds < 0.f) {
            error = "wait takes seconds";
            return false;
        }
        session_.RunFor(seconds);
    } else if (cmd == "frames") {
        int frames = 0;
        if (!need(2, 2, "frames N")) return false;
        if (!ToInt(w[1], frames) || frames < 0) {
            error = "frames takes a whole number";
            return false;
        }
        session_.Step(frames);
    } else if (cmd == "tap" || cmd == "press" || cmd == "release") {
        int f = 0;
        if (!need(2, 3, (cmd + " PATH [FINGER]").c_str()) || !finger(2, f)) return false;
        if (!input.IsTappable(w[1])) {
            error = "nothing that can be pressed at " + w[1];
            return false;
        }
        const bool ok = cmd == "tap" ? input.Tap(w[1], f) : cmd == "press" ? input.Press(w[1], f) : input.ReleaseOver(w[1], f);
        if (!ok) {
            error = "could not " + cmd + " " + w[1];
            return false;
        }
    } else if (cmd == "drag") {
        int f = 0;
        float dx = 0.f, dy = 0.f;
        if (!need(4, 5, "drag PATH DX DY [FINGER]") || !finger(4, f)) return false;
        if (!ToFloat(w[2], dx) || !ToFloat(w[3], dy)) {
            error = "drag takes pixel offsets";
            return false;
        }
        if (!input.Drag(w[1], {dx, dy}, 5, f)) {
            error = "nothing to drag at " + w[1];
            return false;
        }
    } else if (cmd == "dump") {
        std::cout << DumpState(session_.engine()) << std::endl;
    } else if (cmd == "network") {
        if (!need(2, 2, "network none|carrier|lan")) return false;
        if (w[1] == "none")
            engine::Network::SetReachability(engine::NetworkReachability::NotReachable);
        else if (w[1] == "carrier")
            engine::Network::SetReachability(engine::NetworkReachability::ReachableViaCarrierDataNetwork);
        else if (w[1] == "lan")
            engine::Network::SetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        else {
            error = "network takes none, carrier or lan";
            return false;
        }
    } else if (cmd == "permission") {
        if (!need(3, 3, "permission camera grant|deny") || w[1] != "camera" || (w[2] != "grant" && w[2] != "deny")) {
            error = "usage: permission camera grant|deny";
            return false;
        }
        engine::Permissions::Instance().Answer("android.permission.CAMERA", w[2] == "grant");
    } else if (cmd == "pause" || cmd == "resume") {
        if (!need(1, 1, cmd.c_str())) return false;
        session_.engine().SetApplicationPaused(cmd == "pause");
    } else if (cmd == "restart") {
        if (!need(1, 1, "restart")) return false;
        session_.Restart();
    } else if (cmd == "screenshot") {
        if (!need(2, 2, "screenshot FILE.png")) return false;
        if (!presenter_glue::Screenshot(session_, w[1], error)) return false;
    } else if (cmd == "quit") {
        quit = true;
    } else if (!RunServiceCommand(session_, w, error)) {
        if (error.empty()) error = "unknown command '" + cmd + "'";
        return false;
    }
    return true;
}

ScriptRunner::Outcome ScriptRunner::Run(std::istream& in, std::string& error) {
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        bool quit = false;
        std::string problem;
        if (!RunLine(line, quit, problem)) {
            error = "line " + std::to_string(number) + ": " + problem;
            return Outcome::Failed;
        }
        if (quit || session_.engine().QuitRequested()) return Outcome::Quit;
    }
    return Outcome::Finished;
}
