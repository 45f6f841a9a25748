/*
 * Tests a queue that lets other threads hand jobs to the thread that drains it. Post may be called
 * from several threads, while Drain runs the waiting jobs in order on its caller and returns how
 * many it ran. The cases cover jobs that post, throw, or outlive the object they were posted for.
 */
#include "engine/core/main_thread_queue.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/platform/log.h"

namespace engine {
namespace {

TEST(MainThreadQueueTest, RunsJobsInPostOrder) {
    MainThreadQueue queue;
    std::vector<int> ran;
    for (int i = 0; i < 5; ++i) queue.Post([&ran, i] { ran.push_back(i); });
    // An empty job is not queued, so the count below stays at 5.
    queue.Post({});
    EXPECT_EQ(queue.PendingCount(), 5u);
    EXPECT_EQ(queue.Drain(), 5u);
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(queue.Drain(), 0u);
}

TEST(MainThreadQueueTest, JobPostedDuringADrainWaitsForTheNext) {
    MainThreadQueue queue;
    std::vector<std::string> ran;
    queue.Post([&] {
        ran.push_back("first");
        queue.Post([&] { ran.push_back("posted inside"); });
        // If the nested call ran jobs, "second" would run in the middle of the first job.
        EXPECT_EQ(queue.Drain(), 0u) << "a nested drain does nothing";
    });
    queue.Post([&] { ran.push_back("second"); });
    queue.Drain();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    queue.Drain();
    EXPECT_EQ(ran.back(), "posted inside");
}

TEST(MainThreadQueueTest, ThrowingJobIsLoggedAndTheRestStillRun) {
    ScopedLogCapture log;
    MainThreadQueue queue;
    int after = 0;
    queue.Post([] { throw std::runtime_error("callback failed"); });
    // A thrown value that is not a std::exception must be caught and logged too. Both throwing
    // jobs count as run, hence 3 drained and 2 logged.
    queue.Post([] { throw 42; });
    queue.Post([&] { ++after; });
    EXPECT_EQ(queue.Drain(), 3u);
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "callback failed"));
    EXPECT_EQ(log.Count(LogLevel::Exception), 2u);
}

TEST(MainThreadQueueTest, JobsFromOtherThreadsAllRunInEachThreadsOrder) {
    MainThreadQueue queue;
    constexpr int kThreads = 6;
    constexpr int kJobs = 300;
    // Needs no lock: the posters only queue jobs, and the jobs that write here all run on the
    // draining thread.
    std::vector<std::vector<int>> seen(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&queue, &seen, t] {
            for (int i = 0; i < kJobs; ++i) queue.Post([&seen, t, i] { seen[t].push_back(i); });
        });
    // Drain while the posters are still going; every job must land exactly once.
    std::size_t ran = 0;
    // Ends only once 6 * 300 = 1800 jobs have run, so a lost job would keep this loop going.
    while (ran < static_cast<std::size_t>(kThreads * kJobs)) {
        ran += queue.Drain();
        std::this_thread::yield();
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(queue.Drain(), 0u);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<std::size_t>(kJobs));
        for (int i = 0; i < kJobs; ++i) ASSERT_EQ(seen[t][i], i);
    }
}

class Owner final : public Object {
    VS_CLASS(Owner)
};

TEST(MainThreadQueueTest, JobOfADestroyedOwnerIsDropped) {
    MainThreadQueue queue;
    int ran = 0;
    Owner kept;
    {
        Owner gone;
        // The owner dies at the end of this block, before the drain. Its job is dropped without
        // being counted, so Drain reports 1 and not 2.
        queue.Post(Ref<Owner>(&gone), [&] { ran += 10; });
    }
    queue.Post(Ref<Owner>(&kept), [&] { ran += 1; });
    EXPECT_EQ(queue.Drain(), 1u);
    EXPECT_EQ(ran, 1);
}

TEST(MainThreadQueueTest, InstanceIsOneQueueForTheProcess) {
    EXPECT_EQ(&MainThreadQueue::Instance(), &MainThreadQueue::Instance());
}

}  // namespace
}  // namespace engine
