/*
 * Covers the two halves of opening a link: the UrlOpener, which records each URL and passes it to
 * an optional handler, and the process launcher that such a handler can use. Scoped openers
 * redirect the free OpenURL function for the length of a block and nest like a stack. The launch
 * tests start real programs, and they check that arguments arrive unchanged and that failures are
 * reported rather than thrown.
 */
#include "engine/platform/url_opener.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/platform/log.h"
#include "engine/platform/process_launch.h"
#include "temp_dir.h"

namespace engine {
namespace {

TEST(UrlOpenerTest, RecordsUrlsAndPassesThemToTheHandler) {
    UrlOpener opener;
    ScopedUrlOpener use(opener);
    std::vector<std::string> handled;
    OpenURL("https://example.com/a");
    // The first URL was opened before any handler existed, so it is recorded but never handed over
    // later; the handler sees only the second.
    opener.SetHandler([&](const std::string& url) { handled.push_back(url); });
    OpenURL("https://example.com/b?x=1&y='2'");
    EXPECT_EQ(opener.OpenedUrls(), (std::vector<std::string>{"https://example.com/a", "https://example.com/b?x=1&y='2'"}));
    EXPECT_EQ(handled, std::vector<std::string>{"https://example.com/b?x=1&y='2'"});
    opener.ClearOpenedUrls();
    EXPECT_TRUE(opener.OpenedUrls().empty());
}

TEST(UrlOpenerTest, ThrowingHandlerIsLogged) {
    ScopedLogCapture log;
    UrlOpener opener;
    opener.SetHandler([](const std::string&) { throw std::runtime_error("no browser"); });
    EXPECT_NO_THROW(opener.OpenURL("https://example.com"));
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "no browser"));
    // The URL counts as opened even though its handler threw.
    EXPECT_EQ(opener.OpenedUrls().size(), 1u);
}

TEST(UrlOpenerTest, ScopedOpenerNestsAndRestores) {
    UrlOpener& process = UrlOpener::Current();
    UrlOpener a;
    {
        ScopedUrlOpener useA(a);
        UrlOpener b;
        {
            ScopedUrlOpener useB(b);
            EXPECT_EQ(&UrlOpener::Current(), &b);
        }
        EXPECT_EQ(&UrlOpener::Current(), &a);
    }
    EXPECT_EQ(&UrlOpener::Current(), &process);
}

TEST(ProcessLaunchTest, ArgumentsReachTheProgramUninterpreted) {
    test::TempDir dir;
    // A shell would split this name at the space and semicolon or run its substitutions. It
    // contains no slash, so touch makes exactly one file if the argument is passed through
    // untouched.
    const std::string tricky = (dir.Path() / "a b;touch x|$(touch y)'\"`z`&").string();
    std::string error;
    const std::optional<int> pid = SpawnProcess("touch", {tricky}, &error);
    ASSERT_TRUE(pid.has_value()) << error;
    // The child runs on its own, so the folder may be listed only after it has exited.
    EXPECT_EQ(WaitForProcess(*pid), 0);
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"a b;touch x|$(touch y)'\"`z`&"});
}

TEST(ProcessLaunchTest, MissingProgramIsAnError) {
    std::string error;
    // A program that cannot be found is reported by the spawn call itself, with its name in the
    // error, not later through an exit code.
    EXPECT_FALSE(SpawnProcess("vs-no-such-program-here", {}, &error).has_value());
    EXPECT_NE(error.find("vs-no-such-program-here"), std::string::npos);
}

TEST(ProcessLaunchTest, LaunchHandlerRefusesOptionLikeAndControlUrls) {
    ScopedLogCapture log;
    // No program has this name, so the test cannot open anything even if a URL gets past the
    // checks.
    const UrlOpener::Handler handler = MakeLaunchHandler("vs-no-such-program-here");
    // A leading dash could be read by the program as an option. The byte 0x7f is the DEL control
    // character, which a check for codes below 0x20 alone would miss.
    for (const char* url : {"", "--help", "-x", "https://a\nb", "https://a\x7f"}) handler(url);
    EXPECT_EQ(log.Count(LogLevel::Error), 5u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "refused to open \"--help\""));
}

}  // namespace
}  // namespace engine
