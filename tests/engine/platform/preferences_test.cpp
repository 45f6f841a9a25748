/*
 * Exercises a typed key-value store in two forms, one in memory and one backed by prefs.json in a
 * folder. Setters change the live values and mark the store dirty; Save or FlushIfDirty then
 * copies them to the stored state, which is what survives a crash. File tests imitate a restart by
 * opening another FilePreferences on the same folder, since loading happens in its constructor.
 * Damaged files, interrupted writes and use from several threads are covered too, and the last
 * test checks how the default data folder is chosen.
 */
#include "engine/platform/preferences.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <limits>
#include <thread>

#include "engine/platform/atomic_file.h"
#include "engine/platform/data_dir.h"
#include "engine/platform/file_preferences.h"
#include "engine/platform/log.h"
#include "engine/platform/memory_preferences.h"
#include "temp_dir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// Bit patterns tell -0.0 from 0.0, which compare equal as floats.
std::uint32_t Bits(float value) { return std::bit_cast<std::uint32_t>(value); }

// Binary mode returns the bytes unchanged, which the comparisons with original file content need.
// A file that cannot be opened reads as an empty string.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces any existing content. The stream closes on return, so a store opened next sees the full
// text.
void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

TEST(PreferencesTest, KeyHoldsOneTypedValueAndLastSetWins) {
    MemoryPreferences prefs;
    prefs.SetInt("score", 10);
    prefs.SetFloat("volume", 0.75f);
    prefs.SetString("name", "rider");
    EXPECT_EQ(prefs.GetInt("score", -1), 10);
    EXPECT_EQ(prefs.GetFloat("volume", -1), 0.75f);
    EXPECT_EQ(prefs.GetString("name", "?"), "rider");

    // Another type's Get gives the default.
    EXPECT_EQ(prefs.GetFloat("score", -1), -1);
    EXPECT_EQ(prefs.GetString("score", "none"), "none");
    EXPECT_EQ(prefs.GetInt("volume", -1), -1);
    EXPECT_EQ(prefs.GetInt("missing", 42), 42);

    // The new string replaces the integer under the same key, so asking for an integer now gives
    // the default.
    prefs.SetString("score", "ten");
    EXPECT_EQ(prefs.GetInt("score", -1), -1);
    EXPECT_EQ(prefs.GetString("score"), "ten");

    EXPECT_TRUE(prefs.HasKey("volume"));
    prefs.DeleteKey("volume");
    EXPECT_FALSE(prefs.HasKey("volume"));
    prefs.DeleteAll();
    EXPECT_FALSE(prefs.HasKey("name"));
    EXPECT_TRUE(prefs.Entries().empty());
}

TEST(PreferencesTest, CrashBetweenWritesKeepsTheLastFlushedValues) {
    MemoryPreferences prefs;
    prefs.SetInt("level", 1);
    prefs.SetString("bike", "red");
    ASSERT_TRUE(prefs.Save());
    prefs.SetInt("level", 2);
    prefs.DeleteKey("bike");
    prefs.SetFloat("new", 1.5f);

    // The crash drops the changed value, the deletion and the new key together. What remains
    // equals the stored state, so the store is clean again.
    prefs.SimulateCrash();
    EXPECT_EQ(prefs.GetInt("level"), 1);
    EXPECT_EQ(prefs.GetString("bike"), "red");
    EXPECT_FALSE(prefs.HasKey("new"));
    EXPECT_FALSE(prefs.IsDirty());

    prefs.SetInt("level", 3);
    ASSERT_TRUE(prefs.FlushIfDirty());
    prefs.SimulateCrash();
    EXPECT_EQ(prefs.GetInt("level"), 3);
}

TEST(PreferencesTest, FlushWritesOnlyWhenSomethingChanged) {
    MemoryPreferences prefs;
    // True means that nothing is left pending, not that a write took place.
    EXPECT_TRUE(prefs.FlushIfDirty());
    EXPECT_EQ(prefs.WriteCount(), 0);

    prefs.SetInt("a", 1);
    EXPECT_TRUE(prefs.IsDirty());
    EXPECT_TRUE(prefs.FlushIfDirty());
    EXPECT_TRUE(prefs.FlushIfDirty());
    EXPECT_EQ(prefs.WriteCount(), 1);

    // Same value again, deleting a missing key, clearing an empty store: nothing to write.
    prefs.SetInt("a", 1);
    prefs.DeleteKey("nope");
    EXPECT_FALSE(prefs.IsDirty());
    prefs.SetFloat("zero", 0.0f);
    prefs.FlushIfDirty();
    prefs.SetFloat("zero", -0.0f);  // a different float, so a change
    EXPECT_TRUE(prefs.IsDirty());
    EXPECT_TRUE(prefs.Save());
    EXPECT_TRUE(prefs.Save());  // Save writes even when clean
    // One flush for "a", one for "zero" and the two Save calls make four writes; the clean flushes
    // added none.
    EXPECT_EQ(prefs.WriteCount(), 4);
}

TEST(PreferencesTest, FailedWriteStaysPendingAndIsLoggedOnce) {
    ScopedLogCapture log;
    MemoryPreferences prefs;
    prefs.SetFailWrites(true);
    prefs.SetInt("coins", 5);
    EXPECT_FALSE(prefs.FlushIfDirty());
    // The second attempt fails as well but adds no log line, so repeated flushes during an outage
    // do not flood the log.
    EXPECT_FALSE(prefs.FlushIfDirty());
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    // A failed write leaves the store dirty, which is what makes the later flush try again.
    EXPECT_TRUE(prefs.IsDirty());

    prefs.SetFailWrites(false);
    EXPECT_TRUE(prefs.FlushIfDirty());
    EXPECT_EQ(std::get<int>(prefs.Stored().at("coins")), 5);
}

// Infinity and NaN have no JSON form, and neither the 0xFF byte nor the overlong pair C0 AF is
// valid UTF-8. Such values are refused when set, so they never make the store dirty, and each of
// the four attempts is logged.
TEST(PreferencesTest, UnstorableValuesAreRefusedAndLogged) {
    ScopedLogCapture log;
    MemoryPreferences prefs;
    prefs.SetFloat("f", std::numeric_limits<float>::infinity());
    prefs.SetFloat("g", std::numeric_limits<float>::quiet_NaN());
    prefs.SetString("bad\xff", "x");
    prefs.SetString("s", "bad\xc0\xaf");
    EXPECT_TRUE(prefs.Entries().empty());
    EXPECT_FALSE(prefs.IsDirty());
    EXPECT_EQ(log.Count(LogLevel::Error), 4u);
}

TEST(PreferencesTest, FileRoundTripKeepsTypesAndExactFloats) {
    TempDir dir;
    const float floats[] = {0.1f, 1e-7f, 16777217.0f, FLT_MAX, -FLT_MAX, -0.0f, FLT_MIN,
                            std::numeric_limits<float>::denorm_min(), 7.038531e-26f};
    {
        FilePreferences prefs(dir.Path() / "data");
        for (std::size_t i = 0; i < std::size(floats); ++i) prefs.SetFloat("f" + std::to_string(i), floats[i]);
        prefs.SetInt("int-max", std::numeric_limits<int>::max());
        prefs.SetInt("int-min", std::numeric_limits<int>::min());
        prefs.SetFloat("whole", 2.0f);  // must stay a float, not become an int
        prefs.SetString("text", "line\nbreak \"quoted\" \xe2\x82\xac");
        ASSERT_TRUE(prefs.Save());
        // This is set after the last Save and must be gone on reload, which shows that destroying
        // the store does not write.
        prefs.SetInt("unsaved", 1);
    }
    FilePreferences again(dir.Path() / "data");
    // The fallback 99 is not among the saved floats, so a missing key cannot pass for a match.
    for (std::size_t i = 0; i < std::size(floats); ++i)
        EXPECT_EQ(Bits(again.GetFloat("f" + std::to_string(i), 99.0f)), Bits(floats[i])) << i;
    EXPECT_EQ(again.GetInt("int-max"), std::numeric_limits<int>::max());
    EXPECT_EQ(again.GetInt("int-min"), std::numeric_limits<int>::min());
    EXPECT_EQ(again.GetFloat("whole", -1), 2.0f);
    // The type survives the file as well: 2.0 is not read back as an integer, so the default comes
    // out.
    EXPECT_EQ(again.GetInt("whole", -1), -1);
    EXPECT_EQ(again.GetString("text"), "line\nbreak \"quoted\" \xe2\x82\xac");
    EXPECT_FALSE(again.HasKey("unsaved"));
    EXPECT_FALSE(again.IsDirty());
    EXPECT_NE(ReadText(again.FilePath()).find("\"f0\": 0.1"), std::string::npos);
}

TEST(PreferencesTest, KeysNeverChangeWhereDataIsWritten) {
    TempDir dir;
    // Keys are only names inside the one file, so text that looks like a path must not reach the
    // file system. The explicit length of 7 keeps the zero character and what follows it, which a
    // plain literal would cut off.
    const std::string keys[] = {"../escape", "/etc/passwd", "a/b", "", ".", std::string("nul\0key", 7), "prefs.json", "~"};
    {
        FilePreferences prefs(dir.Path());
        int i = 0;
        for (const std::string& key : keys) prefs.SetInt(key, i++);
        ASSERT_TRUE(prefs.Save());
    }
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"prefs.json"});
    EXPECT_FALSE(fs::exists(dir.Path().parent_path() / "escape"));
    FilePreferences again(dir.Path());
    int i = 0;
    // The counter runs in the same order as when writing, so two keys merged into one would show
    // up as a wrong number.
    for (const std::string& key : keys) EXPECT_EQ(again.GetInt(key, -1), i++) << key;
}

TEST(PreferencesTest, UnreadableFileIsMovedAsideAndLogged) {
    TempDir dir;
    const fs::path file = dir.Path() / "prefs.json";
    // The three inputs are a truncated object, valid JSON of the wrong kind, and raw bytes; the
    // explicit length keeps the leading zero byte.
    const std::string garbage[] = {"{\"volume\": 0.5", "[1, 2, 3]", std::string("\0\x01\x02", 3)};
    int n = 0;
    for (const std::string& text : garbage) {
        ++n;
        WriteText(file, text);
        // The capture has to exist before the store, because the load in the constructor is what
        // logs the error.
        ScopedLogCapture log;
        FilePreferences prefs(dir.Path());
        EXPECT_TRUE(prefs.Entries().empty());
        // The folder is reused between rounds, so the files set aside are numbered 1, 2 and 3 and
        // an earlier one is not overwritten.
        const fs::path aside = dir.Path() / ("prefs.json.unreadable-" + std::to_string(n));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "unreadable"));
        EXPECT_TRUE(log.Contains(LogLevel::Error, aside.filename().string()));
        EXPECT_FALSE(fs::exists(file));
        EXPECT_EQ(ReadText(aside), text) << "the bad file's bytes are kept";

        prefs.SetInt("fresh", 1);
        ASSERT_TRUE(prefs.Save());
        EXPECT_EQ(FilePreferences(dir.Path()).GetInt("fresh"), 1);
    }
}

TEST(PreferencesTest, BadEntriesAreDroppedByKeyWhileGoodOnesStay) {
    TempDir dir;
    const fs::path file = dir.Path() / "prefs.json";
    // Only "good" and "name" can be kept. A boolean and an array are not storable types,
    // 9999999999 is too large for an int, and 1e300 is too large for a float.
    const std::string original = R"({"good": 3, "flag": true, "list": [1], "huge": 9999999999, "big": 1e300, "name": "x"})";
    WriteText(file, original);
    ScopedLogCapture log;
    FilePreferences prefs(dir.Path());
    EXPECT_EQ(prefs.GetInt("good"), 3);
    EXPECT_EQ(prefs.GetString("name"), "x");
    EXPECT_EQ(prefs.Entries().size(), 2u);
    for (const char* key : {"\"flag\"", "\"list\"", "\"huge\"", "\"big\""}) EXPECT_TRUE(log.Contains(LogLevel::Error, key)) << key;
    // The complete original is kept beside the real file, so the dropped entries can still be
    // recovered after the cleaned version is written.
    EXPECT_EQ(ReadText(dir.Path() / "prefs.json.unreadable-1"), original);
    // The cleaned file goes out with the next flush.
    EXPECT_TRUE(prefs.IsDirty());
    ASSERT_TRUE(prefs.FlushIfDirty());
    ScopedLogCapture quiet;
    FilePreferences again(dir.Path());
    EXPECT_EQ(again.GetInt("good"), 3);
    // Loading the cleaned file logs nothing, so the repair happens once and not on each start.
    EXPECT_EQ(quiet.Count(LogLevel::Error), 0u);
}

// One value no reader can use (a byte that is not UTF-8, a number beyond any type) costs
// only its own key, never the rest of the player's data.
TEST(PreferencesTest, UndecodableValuesCostOnlyTheirOwnKeys) {
    TempDir dir;
    const fs::path file = dir.Path() / "prefs.json";
    // GAME_DATA is a string that contains JSON and must stay a string. The nested value has a
    // closing brace inside quotes, so a reader looking for the end of a bad value has to respect
    // strings.
    const std::string original = "{\n  \"GAME_DATA\": \"{\\\"Money\\\":5}\",\n  \"bad\": \"\xff\",\n  \"far\": 1e400,\n"
                                 "  \"k\xfe\": 1,\n  \"nested\": {\"a\": [1, \"}\"]},\n  \"rate\": 0.25\n}\n";
    WriteText(file, original);
    ScopedLogCapture log;
    FilePreferences prefs(dir.Path());
    EXPECT_EQ(prefs.GetString("GAME_DATA"), "{\"Money\":5}");
    EXPECT_EQ(prefs.GetFloat("rate"), 0.25f);
    EXPECT_EQ(prefs.Entries().size(), 2u);
    for (const char* key : {"\"bad\"", "\"far\"", "\"nested\""}) EXPECT_TRUE(log.Contains(LogLevel::Error, key)) << key;
    EXPECT_EQ(ReadText(dir.Path() / "prefs.json.unreadable-1"), original);
}

TEST(PreferencesTest, TheFileIsWrittenAsIndentedSortedJson) {
    TempDir dir;
    {
        FilePreferences prefs(dir.Path());
        // Save writes even though nothing was set, so an empty store produces a file with an empty
        // object.
        ASSERT_TRUE(prefs.Save());
        EXPECT_EQ(ReadText(dir.Path() / "prefs.json"), "{}\n");
        prefs.SetString("b", "t\"x");
        prefs.SetInt("a", -3);
        prefs.SetFloat("c", 0.1f);
        ASSERT_TRUE(prefs.Save());
    }
    // Keys come out sorted although "b" was set before "a", so equal contents give equal bytes.
    EXPECT_EQ(ReadText(dir.Path() / "prefs.json"), "{\n  \"a\": -3,\n  \"b\": \"t\\\"x\",\n  \"c\": 0.1\n}\n");
}

TEST(PreferencesTest, CrashAtAnyStepOfAWriteLeavesOldOrNewValues) {
    // The bytes a store with the new values writes.
    TempDir source;
    {
        FilePreferences next(source.Path());
        next.SetInt("level", 2);
        next.SetString("bike", "blue");
        ASSERT_TRUE(next.Save());
    }
    // Taking the bytes from a real store means the file is loadable once it is in place, so any
    // failure below comes from the interrupted write.
    const std::string newBytes = ReadText(source.Path() / "prefs.json");

    struct Step {
        AtomicWriteStep crashAfter;
        int expectedLevel;
    };
    // The rename is the moment of change: a crash at any earlier step leaves level 1, and only a
    // crash after it shows level 2.
    const Step steps[] = {{AtomicWriteStep::TempCreated, 1}, {AtomicWriteStep::HalfWritten, 1},
                          {AtomicWriteStep::Written, 1},     {AtomicWriteStep::Synced, 1},
                          {AtomicWriteStep::Renamed, 2}};
    for (const Step& step : steps) {
        TempDir dir;
        {
            FilePreferences old(dir.Path());
            old.SetInt("level", 1);
            ASSERT_TRUE(old.Save());
        }
        const bool finished = WriteFileAtomically(dir.Path() / "prefs.json", newBytes, nullptr,
                                                  [&](AtomicWriteStep at) { return at != step.crashAfter; });
        EXPECT_FALSE(finished);

        ScopedLogCapture log;
        FilePreferences restarted(dir.Path());
        EXPECT_EQ(restarted.GetInt("level"), step.expectedLevel) << static_cast<int>(step.crashAfter);
        EXPECT_EQ(log.Count(LogLevel::Error), 0u) << "the real file is never a half-written temp file";
        EXPECT_EQ(dir.Names(), std::vector<std::string>{"prefs.json"}) << "stale temp files are cleared on load";
    }
}

TEST(PreferencesTest, SaveLeavesOnlyTheRealFile) {
    TempDir dir;
    // Neither folder exists yet, so the store has to create the whole path.
    FilePreferences prefs(dir.Path() / "nested" / "folder");
    for (int i = 0; i < 5; ++i) {
        prefs.SetInt("i", i);
        ASSERT_TRUE(prefs.Save());
    }
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.Path() / "nested" / "folder")) names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"prefs.json"});
}

TEST(PreferencesTest, ScopedPreferencesReplacesCurrentAndNests) {
    MemoryPreferences outer;
    MemoryPreferences inner;
    {
        ScopedPreferences useOuter(outer);
        Preferences::Current().SetInt("who", 1);
        {
            ScopedPreferences useInner(inner);
            Preferences::Current().SetInt("who", 2);
            // The flush reaches only the innermost current store, so the outer one still has no
            // writes although it holds an unsaved change.
            EXPECT_TRUE(Preferences::FlushCurrentIfDirty());
        }
        EXPECT_EQ(&Preferences::Current(), &outer);
    }
    EXPECT_EQ(outer.GetInt("who"), 1);
    EXPECT_EQ(inner.WriteCount(), 1);
    EXPECT_EQ(outer.WriteCount(), 0);
}

// Each thread sets its own key, but they all flush the same store and read "k0", so setting,
// writing and reading overlap.
TEST(PreferencesTest, ConcurrentUseFromManyThreadsIsSafe) {
    MemoryPreferences prefs;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&prefs, t] {
            for (int i = 0; i < 200; ++i) {
                prefs.SetInt("k" + std::to_string(t), i);
                prefs.FlushIfDirty();
                (void)prefs.GetInt("k0");
            }
        });
    for (std::thread& thread : threads) thread.join();
    // No final Save is needed: each thread flushes after its last set, and if that finds the store
    // clean, another thread's flush has already stored the 199.
    for (int t = 0; t < 4; ++t) EXPECT_EQ(std::get<int>(prefs.Stored().at("k" + std::to_string(t))), 199);
}

// Sets an environment variable for one scope, or removes it when the value is null, and restores
// the earlier state at the end. The environment belongs to the whole process, so no other thread
// should use it meanwhile.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied because the pointer from getenv may become invalid once setenv
        // runs.
        if (const char* old = std::getenv(name)) old_ = old;
        had_ = std::getenv(name) != nullptr;
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (had_) ::setenv(name_, old_.c_str(), 1);
        else ::unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive this object; a string literal does.
    const char* name_;
    std::string old_;
    // Tells a variable that was unset from one that was set to an empty string, as old_ is empty
    // in both cases.
    bool had_ = false;
};

TEST(DataDirTest, FollowsXdgDataHomeElseHome) {
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/data/xdg");
        EXPECT_EQ(DefaultDataDir(), fs::path("/data/xdg/vehicle-sim"));
    }
    ScopedEnv home("HOME", "/home/rider");
    // Unset, empty and relative values are all ignored in favour of the folder below HOME; only an
    // absolute path is accepted.
    for (const char* ignored : {static_cast<const char*>(nullptr), "", "relative/dir"}) {
        ScopedEnv xdg("XDG_DATA_HOME", ignored);
        EXPECT_EQ(DefaultDataDir(), fs::path("/home/rider/.local/share/vehicle-sim"));
    }
}

}  // namespace
}  // namespace engine
