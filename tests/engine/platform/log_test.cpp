/*
 * Checks that log calls format their text and hand it to the one sink currently installed for the
 * program. SetSink swaps that sink and returns the old one, and ScopedLogCapture does the same for
 * the length of a block while recording the lines. Because the sink is shared, a test that
 * replaces it has to put the previous one back.
 */
#include "engine/platform/log.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

namespace engine {
namespace {

TEST(LogTest, CaptureRecordsLevelAndTextAndRestoresPreviousSink) {
    const std::shared_ptr<LogSink> before = Log::Sink();
    {
        ScopedLogCapture outer;
        {
            ScopedLogCapture inner;
            Log::Warning("inner line");
            EXPECT_TRUE(inner.Contains(LogLevel::Warning, "inner"));
            // Only the innermost capture receives a line; it is not passed on to the outer one.
            EXPECT_FALSE(outer.ContainsText("inner"));
        }
        Log::Info("Remote data loaded (last fetch time {0}).", 0.5f);
        Log::Error("{0} of {1} failed", 2, 3);
        Log::Exception("plain exception text");

        const std::vector<LogEntry> entries = outer.Entries();
        ASSERT_EQ(entries.size(), 3u);
        EXPECT_EQ(entries[0].level, LogLevel::Info);
        EXPECT_EQ(entries[0].text, "Remote data loaded (last fetch time 0.5).");
        EXPECT_EQ(entries[1].text, "2 of 3 failed");
        EXPECT_TRUE(outer.Contains(LogLevel::Exception, "plain exception"));
        // Level and text have to match in the same entry: "failed" was logged, but as an error.
        EXPECT_FALSE(outer.Contains(LogLevel::Info, "failed"));
        EXPECT_EQ(outer.Count(LogLevel::Error), 1u);
    }
    EXPECT_EQ(Log::Sink(), before);
}

TEST(LogTest, ExceptionNamesTypeAndMessage) {
    ScopedLogCapture capture;
    try {
        throw std::out_of_range("wheel index 9");
    } catch (const std::exception& e) {
        // The exception is caught as its base class, so the type name in the log must come from
        // the object's dynamic type.
        Log::Exception(e);
    }
    EXPECT_TRUE(capture.Contains(LogLevel::Exception, "std::out_of_range: wheel index 9"));
}

// Text logged without arguments is kept as it is, so even "{{" is not reduced to one brace.
// Messages that happen to contain braces therefore come through unchanged.
TEST(LogTest, TextWithoutArgumentsIsNotAPattern) {
    ScopedLogCapture capture;
    Log::Info("braces {0} {{ stay");
    ASSERT_EQ(capture.Entries().size(), 1u);
    EXPECT_EQ(capture.Entries()[0].text, "braces {0} {{ stay");
}

class ThrowingSink final : public LogSink {
public:
    void Write(LogLevel, std::string_view) override { throw std::runtime_error("sink broken"); }
};

TEST(LogTest, BrokenSinkDoesNotReachTheCaller) {
    const std::shared_ptr<LogSink> previous = Log::SetSink(std::make_shared<ThrowingSink>());
    EXPECT_NO_THROW(Log::Error("lost"));
    Log::SetSink(previous);
}

TEST(LogTest, LinesFromManyThreadsAreAllKept) {
    ScopedLogCapture capture;
    constexpr int kThreads = 8;
    constexpr int kLines = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < kLines; ++i) Log::Info("thread {0} line {1}", t, i);
        });
    for (std::thread& thread : threads) thread.join();
    // Counting is meaningful only after the joins; 8 threads with 200 lines make 1600 entries.
    EXPECT_EQ(capture.Count(LogLevel::Info), static_cast<std::size_t>(kThreads * kLines));
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "thread 7 line 199"));
}

TEST(LogTest, QuoteForLogEscapesLineBreaksAndQuotes) {
    // The line break becomes the visible text \x0a, so a quoted value cannot split a log line,
    // while valid UTF-8 letters pass through unescaped.
    EXPECT_EQ(QuoteForLog("a\"b\\c\nd"), "\"a\\\"b\\\\c\\x0ad\"");
    EXPECT_EQ(QuoteForLog("gr\xc3\xbc\xc3\x9f"), "\"gr\xc3\xbc\xc3\x9f\"");
}

TEST(LogTest, SetSinkNullRestoresStderrSink) {
    // Passing null installs the stderr sink, so there is still a sink to write to.
    const std::shared_ptr<LogSink> previous = Log::SetSink(nullptr);
    EXPECT_NE(dynamic_cast<StderrLogSink*>(Log::Sink().get()), nullptr);
    Log::SetSink(previous);
}

}  // namespace
}  // namespace engine
