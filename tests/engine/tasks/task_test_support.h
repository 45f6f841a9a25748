#pragma once

#include <gtest/gtest.h>

#include "engine/tasks/scheduler.h"

namespace engine::testing {

// A scheduler that is current for the test; the test ticks it with made-up frame times.
class TaskTest : public ::testing::Test {
protected:
    void Tick(float scaled = 1.f / 60.f, float real = 1.f / 60.f) { scheduler_.Tick(scaled, real); }
    void Ticks(int count, float scaled = 1.f / 60.f, float real = 1.f / 60.f) {
        for (int i = 0; i < count; ++i) Tick(scaled, real);
    }

    TaskScheduler scheduler_;
    TaskScheduler::Scope scope_{scheduler_};
};

// Counts its own destruction, to see a suspended frame being destroyed.
struct DestroyCounter {
    explicit DestroyCounter(int& count) : count_(&count) {}
    DestroyCounter(const DestroyCounter&) = delete;
    DestroyCounter& operator=(const DestroyCounter&) = delete;
    ~DestroyCounter() { ++*count_; }
    int* count_;
};

}  // namespace engine::testing
