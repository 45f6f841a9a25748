// Loading and saving the preferences file: both must stay linear in the number of keys.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/platform/file_preferences.h"
#include "engine/platform/log.h"

namespace {

namespace fs = std::filesystem;

// A scratch folder holding a preferences file of `keys` mixed entries.
class PreferencesFolder {
public:
    // Writes the file that the benchmarks then open by its folder. The three kinds take turns by i
    // % 3: key_0 is the integer 0, key_1 the float 0.5, key_2 the string "value number 2". A
    // failure aborts the run, since timings without the file would mean nothing.
    explicit PreferencesFolder(int keys) {
        std::string pattern = (fs::temp_directory_path() / "vs-prefs-bench-XXXXXX").string();
        // mkdtemp replaces the X's in place, so the buffer must be writable and the path is taken
        // from it only afterwards.
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        path_ = pattern;
        engine::FilePreferences prefs(path_);
        for (int i = 0; i < keys; ++i) {
            const std::string key = "key_" + std::to_string(i);
            if (i % 3 == 0) prefs.SetInt(key, i);
            else if (i % 3 == 1) prefs.SetFloat(key, static_cast<float>(i) * 0.5f);
            else prefs.SetString(key, "value number " + std::to_string(i));
        }
        if (!prefs.Save()) std::abort();
    }
    ~PreferencesFolder() {
        // With an error code remove_all reports a failure instead of throwing, which a destructor
        // must not do.
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

void BM_PreferencesLoad(benchmark::State& state) {
    PreferencesFolder folder(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        engine::FilePreferences prefs(folder.Path());
        // Looking up a key and keeping the answer stops the compiler from dropping the load as
        // unused.
        benchmark::DoNotOptimize(prefs.HasKey("key_1"));
    }
    state.SetComplexityN(state.range(0));
}
// With linear cost, 40'000 keys take about 4 times as long as 10'000, and 200'000 about 20 times.
// Complexity() fits a curve to the sizes given by SetComplexityN.
BENCHMARK(BM_PreferencesLoad)->Arg(10'000)->Arg(40'000)->Arg(200'000)->Unit(benchmark::kMillisecond)->Complexity();

// The file is loaded once, outside the timing. key_0 already exists as an integer, so setting it
// keeps the number of keys the same.
void BM_PreferencesSave(benchmark::State& state) {
    PreferencesFolder folder(static_cast<int>(state.range(0)));
    engine::FilePreferences prefs(folder.Path());
    for (auto _ : state) {
        prefs.SetInt("key_0", static_cast<int>(state.iterations()));
        benchmark::DoNotOptimize(prefs.Save());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PreferencesSave)->Arg(10'000)->Arg(40'000)->Arg(200'000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
