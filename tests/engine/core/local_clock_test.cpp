/*
 * Checks a wall clock that follows the system's local time until it is set, and then runs on from
 * the set time with the engine's unscaled time. Readings must stay valid calendar dates even when
 * the seconds behind them are not finite.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/local_clock.h"

using engine::LocalClock;
using engine::LocalDateTime;

TEST(LocalClockTest, ReadsTheSystemsLocalTimeUntilSet) {
    engine::Engine e;
    LocalClock& clock = LocalClock::Of(e);
    EXPECT_FALSE(clock.IsSet());
    // The two readings are taken at different moments, so they are compared with some slack.
    EXPECT_LT(std::abs(clock.NowSeconds() - LocalClock::SystemSeconds()), 5.0);
    EXPECT_TRUE(clock.Now().Valid());
}

TEST(LocalClockTest, ASetClockRunsOnWithRealTimeAcrossMidnight) {
    engine::Engine e;
    LocalClock& clock = LocalClock::Of(e);
    e.RunFrames(10, 0.1f);  // the set time counts from the moment it is set
    clock.Set({2021, 3, 31, 23, 59, 58});
    EXPECT_EQ(clock.Now(), (LocalDateTime{2021, 3, 31, 23, 59, 58}));
    // 2.5 s pass: 23:59:58 plus two whole seconds is midnight on 1 April, and the half second is
    // not shown. One more second makes 3.5 s, which reads 00:00:01.
    e.RunFrames(25, 0.1f);
    EXPECT_EQ(clock.Now(), (LocalDateTime{2021, 4, 1, 0, 0, 0}));
    e.time().timeScale = 0.f;  // game pauses do not stop the phone's clock
    e.RunFrames(10, 0.1f);
    EXPECT_EQ(clock.Now(), (LocalDateTime{2021, 4, 1, 0, 0, 1}));
    clock.Set({2020, 1, 1});  // set back
    EXPECT_EQ(clock.Now(), (LocalDateTime{2020, 1, 1}));
    clock.UseSystemTime();
    EXPECT_FALSE(clock.IsSet());
}

TEST(LocalClockTest, AWildSourceStaysOnTheCalendar) {
    engine::Engine e;
    LocalClock& clock = LocalClock::Of(e);
    for (double wild : {double(NAN), double(INFINITY), -double(INFINITY), 1e300, -1e300}) {
        clock.SetSourceForTest([wild] { return wild; });
        EXPECT_TRUE(clock.Now().Valid());
        clock.SetSeconds(wild);
        clock.SetSourceForTest(nullptr);
        EXPECT_TRUE(clock.Now().Valid());
    }
}
