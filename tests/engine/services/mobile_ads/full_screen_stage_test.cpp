/*
 * Tests the frame and real-time clock used for delayed answers, and the stage that lets one
 * full-screen ad be up at a time. Presenting an ad pauses the application, and closing it, by
 * timer or by call, resumes the application before the close callback runs. A probe component and
 * the callbacks write to one shared journal, so their relative order can be compared directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/main_thread_queue.h"
#include "engine/services/mobile_ads/full_screen_stage.h"
#include "engine/services/stand_in_clock.h"

namespace {

// Writes down pause and resume notifications as a component sees them.
class PauseProbe : public engine::Component {
    VS_CLASS(PauseProbe)
public:
    // Borrowed from the fixture, and must be set before the first pause because the handler uses
    // it unchecked.
    std::vector<std::string>* journal = nullptr;

protected:
    void OnApplicationPause(bool paused) override { journal->push_back(paused ? "pause" : "resume"); }
};

class FullScreenStageTest : public ::testing::Test {
protected:
    FullScreenStageTest() { engine.CreateGameObject("probe")->AddComponent<PauseProbe>()->journal = &journal; }

    // Declared before the engine so that it is destroyed after it; the probe inside the engine
    // points here.
    std::vector<std::string> journal;
    engine::Engine engine;
    engine::FullScreenAdStage& stage = engine::FullScreenAdStage::Of(engine);
};

}  // namespace

TEST_F(FullScreenStageTest, ClockJobsRunOnLaterFramesByFrameCountOrRealTime) {
    engine::StandInClock clock(engine);
    std::vector<std::string> ran;
    // Each step is one frame of 0.4 s. The job for 0 frames still waits for the first step, the
    // one for 2 frames runs on the second, and 1 s is reached on the third, at 1.2 s.
    clock.AfterFrames(2, [&] { ran.push_back("2 frames"); });
    clock.AfterFrames(0, [&] { ran.push_back("next frame"); });
    clock.AfterRealSeconds(1.0, [&] { ran.push_back("1 s"); });
    const int cancelled = clock.AfterFrames(1, [&] { ran.push_back("cancelled"); });
    clock.Cancel(cancelled);
    EXPECT_TRUE(ran.empty());
    engine.time().timeScale = 0.f;  // real time still runs
    engine.Step(0.4f);
    EXPECT_EQ(ran, (std::vector<std::string>{"next frame"}));
    engine.Step(0.4f);
    EXPECT_EQ(ran, (std::vector<std::string>{"next frame", "2 frames"}));
    engine.Step(0.4f);
    EXPECT_EQ(ran, (std::vector<std::string>{"next frame", "2 frames", "1 s"}));
    // Still waiting when the test ends. The list it would write to is destroyed before the clock,
    // so the clock must drop the job and not run it on the way out.
    clock.AfterFrames(1, [&] { ran.push_back("dropped"); });
}

TEST_F(FullScreenStageTest, AnAdPausesTheAppAndClosesByItselfAfterTheSetRealTime) {
    ASSERT_TRUE(stage.Present("app_open", [&] { journal.push_back("closed"); }));
    EXPECT_TRUE(engine.IsApplicationPaused());
    EXPECT_FALSE(stage.Present("interstitial", [&] { journal.push_back("second"); }));
    EXPECT_EQ(stage.ShowingKind(), "app_open");
    // 19 frames make 1.9 s, just short of the 2 s limit, and the two below bring it to 2.1 s.
    // Staying off the exact limit keeps rounding of 0.1 out of the result.
    engine.RunFrames(19, 0.1f);
    EXPECT_TRUE(stage.IsShowing());
    engine.RunFrames(2, 0.1f);
    EXPECT_FALSE(stage.IsShowing());
    EXPECT_FALSE(engine.IsApplicationPaused());
    EXPECT_EQ(journal, (std::vector<std::string>{"pause", "resume", "closed"}));
}

TEST_F(FullScreenStageTest, ResumeRunsBeforeClosedWorkThatArrivesThroughTheQueue) {
    stage.SetAutoCloseSeconds(-1);  // the player closes it
    stage.Present("interstitial", [&] {
        engine::MainThreadQueue::Instance().Post([&] { journal.push_back("closed job"); });
    });
    engine.RunFrames(100, 0.1f);
    EXPECT_TRUE(stage.IsShowing());
    EXPECT_TRUE(stage.CloseNow());
    EXPECT_FALSE(stage.CloseNow());
    // Closing has already resumed the application, while the posted job waits in the queue until
    // the next step drains it.
    EXPECT_EQ(journal, (std::vector<std::string>{"pause", "resume"}));
    engine.Step(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"pause", "resume", "closed job"}));
}

TEST_F(FullScreenStageTest, AnAppAlreadyPausedIsLeftPaused) {
    engine.SetApplicationPaused(true);
    stage.Present("app_open", [] {});
    stage.CloseNow();
    EXPECT_TRUE(engine.IsApplicationPaused());
    // The single pause comes from the test's own call. The stage did not cause that pause, so
    // presenting adds no second one and closing does not lift it.
    EXPECT_EQ(journal, (std::vector<std::string>{"pause"}));
}
