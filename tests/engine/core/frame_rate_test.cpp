// The frame rate a scene asks the platform for.

#include <gtest/gtest.h>

#include "engine/core/time.h"

namespace engine {
namespace {

// Zero and negative requests fall back to the default and 100000 is cut to the maximum.
TEST(TargetFrameRate, IsHeldToAUsableRateAndOutlastsAClockReset) {
  const struct {
    int asked;
    int runs;
  } cases[] = {{30, 30}, {0, Time::kDefaultFrameRate}, {-1, Time::kDefaultFrameRate}, {100000, Time::kMaxFrameRate}};
  for (const auto& c : cases) {
    Time::setTargetFrameRate(c.asked);
    EXPECT_EQ(Time::targetFrameRate(), c.runs) << c.asked;
  }
  Time::setTargetFrameRate(30);
  Time::reset();
  EXPECT_EQ(Time::targetFrameRate(), 30) << "a scene load keeps the platform's setting";
  // The rate is static and survives reset(), so it is put back to the default for tests that run
  // later.
  Time::setTargetFrameRate(0);
}

}  // namespace
}  // namespace engine
