// Keeps engine_tests linkable and proves the test runner starts in every build.
#include <gtest/gtest.h>

TEST(SmokeTest, RunnerStarts) { SUCCEED(); }
