/*
 * Exercises the analytics and attribution services in their two forms, one appending JSON lines to
 * a file and one keeping events in memory. Most tests send events to a sink in a temp folder and
 * then parse the file back to check fields, order and line count. One builds whole engines to see
 * which form the settings select, and the last sends the same calls to both forms and compares the
 * observations they raise. The fixture supplies a fresh temp folder and a log capture to each
 * test.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/log.h"
#include "engine/platform/settings.h"
#include "engine/services/analytics/json_lines_analytics.h"
#include "engine/services/analytics/json_lines_attribution.h"
#include "engine/services/analytics/recording_analytics.h"
#include "engine/services/analytics/recording_attribution.h"
#include "tests/engine/platform/observation_capture.h"
#include "tests/engine/platform/temp_dir.h"

namespace {

using engine::AnalyticsParameter;
using Json = nlohmann::json;

// Parses each line by itself, so a record that spilled over a line break would throw here or
// change the count. A file that can't be opened gives an empty list, which the size checks in the
// callers then catch.
std::vector<Json> ReadLines(const std::filesystem::path& file) {
    std::vector<Json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));
    return lines;
}

// Points the data folder at a temp folder for the test, then puts it back.
class ScopedDataDir {
public:
    // The old folder is saved in the initializer list, before the body replaces it; the other way
    // round the destructor would put back the temp folder.
    explicit ScopedDataDir(const std::filesystem::path& folder) : previous_(engine::DataDir()) { engine::SetDataDir(folder); }
    ~ScopedDataDir() { engine::SetDataDir(previous_); }

private:
    std::filesystem::path previous_;
};

class AnalyticsSinkTest : public ::testing::Test {
protected:
    engine::test::TempDir dir;
    engine::ScopedLogCapture log;
};

}  // namespace

TEST_F(AnalyticsSinkTest, EachEventIsOneJsonLineWithItsParametersInOrder) {
    const auto file = dir.Path() / "made" / "analytics.jsonl";  // the folder is created
    engine::JsonLinesAnalytics sink(file);
    sink.LogEvent("inter_ad", {AnalyticsParameter("placement", "motor_sim"), AnalyticsParameter("error", "")});
    sink.LogEvent("ad_impression", {AnalyticsParameter("value", 0.25), AnalyticsParameter("micros", 250000),
                                    AnalyticsParameter("currency", "USD")});
    sink.LogEvent("../../etc/passwd\n{\"x\":1}");  // just data: never a path, never a second line
    sink.SetUserProperty("level", "3");

    const std::vector<Json> lines = ReadLines(file);
    // Three events and one user property make four lines. A raw line break in the third event name
    // would have made a fifth, so the count also proves that it was escaped.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["event"], "inter_ad");
    EXPECT_EQ(lines[0]["parameters"], Json::parse(R"([{"name":"placement","value":"motor_sim"},{"name":"error","value":""}])"));
    EXPECT_EQ(lines[1]["parameters"][0]["value"], 0.25);
    EXPECT_EQ(lines[1]["parameters"][1]["value"], 250000);
    EXPECT_EQ(lines[2]["event"], "../../etc/passwd\n{\"x\":1}");
    EXPECT_TRUE(lines[2]["parameters"].empty());
    EXPECT_EQ(lines[3]["user_property"], "level");
    // The time is written as text ending in Z, the ISO 8601 mark for UTC. The value itself changes
    // from run to run, so just the suffix is checked.
    EXPECT_TRUE(lines[3]["time"].get<std::string>().ends_with("Z"));
    // The temp folder holds nothing but the folder made for the sink, so the event name that looks
    // like a path created no entry here.
    EXPECT_EQ(std::vector<std::string>{"made"}, dir.Names());
}

TEST_F(AnalyticsSinkTest, EmptyNamesAreRefusedAndWriteFailuresAreLoggedOnce) {
    engine::JsonLinesAnalytics sink(dir.Path() / "analytics.jsonl");
    EXPECT_THROW(sink.LogEvent(""), std::invalid_argument);

    std::filesystem::create_directory(dir.Path() / "blocked");  // a folder where the file should be
    engine::JsonLinesAnalytics blocked(dir.Path() / "blocked");
    blocked.LogEvent("a");
    blocked.LogEvent("b");
    // Two events fail to reach the file but leave one error, so a sink that can't write does not
    // fill the log. LogEvent also returns normally in that case, unlike the call with an empty
    // name, which throws.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

TEST_F(AnalyticsSinkTest, OnlyPlainFileNamesAreTakenFromSettings) {
    const std::filesystem::path folder = dir.Path();
    EXPECT_EQ(engine::JsonLinesFile::InFolder(folder, "analytics.jsonl"), folder / "analytics.jsonl");
    // Each of these could lead out of the folder, name a folder or reach into a subfolder, and the
    // answer is an empty path. The backslash is refused on every platform, also where it is a
    // legal character in a file name.
    for (const char* bad : {"", ".", "..", "../x.jsonl", "a/b", "a\\b", "/abs"})
        EXPECT_TRUE(engine::JsonLinesFile::InFolder(folder, bad).empty()) << bad;
}

TEST_F(AnalyticsSinkTest, SettingsChooseTheFileInTheDataFolderElseMemory) {
    // Set before the engines are built, because the relative file name in the settings is resolved
    // against the data folder.
    ScopedDataDir data(dir.Path());
    {
        // With no file named in the settings, the engine installs the form that keeps events in
        // memory. The inner block ends this engine before the next one is built.
        engine::Engine e;
        EXPECT_NE(dynamic_cast<engine::RecordingAnalytics*>(&engine::AnalyticsService::Current()), nullptr);
    }
    const auto parsed = engine::Settings::Parse(R"({"analytics": {"file": "events.jsonl"}})", "test");
    ASSERT_TRUE(parsed);
    // The settings have to be in force before the engine is constructed, since that is when the
    // analytics form is chosen.
    engine::ScopedSettings settings(parsed.Value());
    engine::Engine e;
    engine::AnalyticsService::Current().LogEvent("inter_ad");
    EXPECT_EQ(ReadLines(dir.Path() / "events.jsonl").size(), 1u);
}

TEST_F(AnalyticsSinkTest, RecordingFormKeepsEventsAndFailsWhenTold) {
    engine::RecordingAnalytics sink;
    // The count of 1 covers just the next call: "a" throws and is not kept, while "b" goes through
    // and is the single recorded event.
    sink.FailNext(1, "sink down");
    EXPECT_THROW(sink.LogEvent("a"), std::runtime_error);
    sink.LogEvent("b", {AnalyticsParameter("k", "v")});
    ASSERT_EQ(sink.Events().size(), 1u);
    EXPECT_EQ(sink.Events()[0], (engine::RecordedAnalyticsEvent{"b", {AnalyticsParameter("k", "v")}}));
}

TEST_F(AnalyticsSinkTest, AttributionLinesCarryEventsAndRevenueReports) {
    const auto file = dir.Path() / "attribution.jsonl";
    engine::JsonLinesAttribution sink(file);
    sink.SendEvent("af_inters_logicgame");
    // The revenue report shares the file with the events but sits under its own ad_revenue key, so
    // a reader can tell the two kinds of line apart. Its parameters stay a list of name and value
    // pairs in the order given.
    sink.ReportAdRevenue({"source", "mediation", 0.0015, "USD", {{"ad_format", "BANNER"}, {"placement", ""}}});
    const std::vector<Json> lines = ReadLines(file);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "af_inters_logicgame");
    EXPECT_EQ(lines[1]["ad_revenue"]["revenue"], 0.0015);
    EXPECT_EQ(lines[1]["ad_revenue"]["parameters"][0]["name"], "ad_format");
}

TEST_F(AnalyticsSinkTest, EventsPropertiesAndRevenueAreObservedWhicheverFormTakesThem) {
    engine::JsonLinesAnalytics file(dir.Path() / "analytics.jsonl");
    engine::RecordingAnalytics recording;
    engine::JsonLinesAttribution attributionFile(dir.Path() / "attribution.jsonl");
    engine::RecordingAttribution attributionRecording;
    // Starts listening before any call below, as observations are collected while they happen.
    engine::test::ObservationCapture seen;
    // The casts give both pointers the same type, which the braced list needs for its element type
    // to be deduced.
    for (engine::AnalyticsService* analytics : {static_cast<engine::AnalyticsService*>(&file), static_cast<engine::AnalyticsService*>(&recording)}) {
        analytics->LogEvent("inter_ad", {{"placement", "x"}, {"n", 2}});
        analytics->SetUserProperty("level", "3");
    }
    for (engine::AttributionService* attribution : {static_cast<engine::AttributionService*>(&attributionFile), static_cast<engine::AttributionService*>(&attributionRecording)}) {
        attribution->SendEvent("af_x", {{"k", "v"}});
        attribution->ReportAdRevenue({"net", "mediation", 0.5, "USD", {}});
    }
    const std::string event = R"({"name":"inter_ad","parameters":[{"name":"placement","value":"x"},{"name":"n","value":2}]})";
    const std::string property = R"({"name":"level","value":"3"})";
    const std::string attributionEvent = R"({"name":"af_x","values":[{"name":"k","value":"v"}]})";
    const std::string revenue = R"({"monetization_network":"net","mediation_network":"mediation","revenue":0.5,"currency":"USD","parameters":[]})";
    // Two equal entries per channel, one from each form: code that watches observations can't tell
    // whether a file or memory took the event. The comparison is on text, so the order of the keys
    // counts too.
    EXPECT_EQ(seen.Of("analytics"), (std::vector<std::string>{event, event}));
    EXPECT_EQ(seen.Of("analytics_user_property"), (std::vector<std::string>{property, property}));
    EXPECT_EQ(seen.Of("attribution"), (std::vector<std::string>{attributionEvent, attributionEvent}));
    EXPECT_EQ(seen.Of("ad_revenue"), (std::vector<std::string>{revenue, revenue}));
}
