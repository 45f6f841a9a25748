/*
 * Turns the command line into an Options value in one pass from left to right, and holds the help
 * text. The first bad argument ends the pass with an empty result and a message in `error`, so a
 * half-filled Options never reaches the caller. Values are checked as they are met, and a repeated
 * option overwrites its earlier value. Asking for help or the version just sets a flag and parsing
 * goes on, so a bad argument after `--help` still fails.
 */
#include "options.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "commands/numbers.h"

namespace {

// Below a millisecond a frame is no longer a frame: a short wait would run for ever.
constexpr float kMinFrameTime = 0.001f;
// Both limits are themselves accepted. The `--frame-time` error message spells them out as text,
// so change them together.
constexpr float kMaxFrameTime = 1.f;

// The whole text must be a number: "0.5s" stops the parse at the "s", short of `end`, and is
// refused. The finite check matters because from_chars also reads "inf" and "nan", and a NaN would
// pass the caller's range test, where both comparisons come out false.
bool ParseFloat(std::string_view text, float& out) {
    const auto* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc{} && ptr == end && std::isfinite(out);
}

}  // namespace

// The text is fixed, so a new option or a changed default, such as the 1/61 frame time, has to be
// edited here too.
void PrintUsage(std::FILE* out) {
    std::fputs(
        "Usage: vehicle-sim [options]\n"
        "\n"
        "Vehicle Simulator: a bike simulator, a car simulator and a sound board.\n"
        "\n"
        "Options:\n"
        "  -h, --help           show this help and exit\n"
        "      --version        print the version and exit\n"
        "      --headless       run without a window\n"
        "      --data-dir DIR   keep preferences and local service files in DIR\n"
        "      --settings FILE  read settings (ad units, service stand-ins) from FILE\n"
        "      --seed N         fix the random source\n"
        "      --frame-time S   fixed frame time in seconds (default 1/61)\n"
        "      --script FILE    run script commands from FILE ('-' reads standard input); without\n"
        "                       --headless the window shows every frame they run\n"
        "      --events FILE    write one JSON line per observable output to FILE\n"
        "      --log-level L    log lines the events file records: info, warning (default) or error\n"
        "      --screenshot FILE.png  save the last frame as a picture before exiting\n"
        "      --clock YYYY-MM-DDTHH:MM[:SS]  set the phone's local clock; it runs on from there\n",
        out);
}

std::optional<Options> ParseOptions(int argc, char** argv, std::string& error) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        // A null entry becomes an empty view, which matches no option and ends as an unknown one.
        const std::string_view arg = argv[i] ? argv[i] : "";
        // Captures `i` by reference so that taking a value also skips it: with `--seed 7
        // --headless`, `i` goes from 1 to 2 here and the loop moves it on to 3. The next argument
        // is taken even if it starts with a dash, which lets `--script -` work.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc || !argv[i + 1]) {
                error = std::string(arg) + " needs a value";
                return false;
            }
            if (*argv[i + 1] == '\0') {  // an empty folder or file name would mean "the default" silently
                error = std::string(arg) + " needs a value, not an empty one";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string text;
        if (arg == "-h" || arg == "--help") {
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--data-dir") {
            if (!value(options.dataDir)) return std::nullopt;
        } else if (arg == "--settings") {
            if (!value(options.settingsFile)) return std::nullopt;
        } else if (arg == "--script") {
            if (!value(options.script)) return std::nullopt;
        } else if (arg == "--events") {
            if (!value(options.eventsFile)) return std::nullopt;
        } else if (arg == "--screenshot") {
            if (!value(options.screenshot)) return std::nullopt;
        } else if (arg == "--clock") {
            if (!value(text)) return std::nullopt;
            options.clock = engine::LocalDateTime::Parse(text);
            if (!options.clock) {
                error = "--clock takes a local date and time, YYYY-MM-DDTHH:MM or YYYY-MM-DDTHH:MM:SS";
                return std::nullopt;
            }
        } else if (arg == "--log-level") {
            if (!value(text)) return std::nullopt;
            if (text == "info") {
                options.logLevel = engine::LogLevel::Info;
            } else if (text == "warning") {
                options.logLevel = engine::LogLevel::Warning;
            } else if (text == "error") {
                options.logLevel = engine::LogLevel::Error;
            } else {
                error = "--log-level takes info, warning or error";
                return std::nullopt;
            }
        } else if (arg == "--seed") {
            std::uint64_t seed = 0;
            if (!value(text)) return std::nullopt;
            if (!ToUint64(text, seed)) {
                error = "--seed takes a whole number";
                return std::nullopt;
            }
            // Stored only once given, so an explicit seed of 0 stays distinct from no seed.
            options.seed = seed;
        } else if (arg == "--frame-time") {
            if (!value(text)) return std::nullopt;
            float seconds = 0.f;
            if (!ParseFloat(text, seconds) || seconds < kMinFrameTime || seconds > kMaxFrameTime) {
                error = "--frame-time takes seconds from 0.001 to 1";
                return std::nullopt;
            }
            options.frameTime = seconds;
        } else {
            // Arguments are compared whole, so `--seed=7` and stray file names land here as well.
            error = "unknown option '" + std::string(arg) + "'";
            return std::nullopt;
        }
    }
    return options;
}
