#include "app/present_pacer.h"

#include <gtest/gtest.h>

namespace blobfall {
namespace {

using std::chrono::milliseconds;

TEST(PresentPacer, ShowsFramesWhenNineInTenOfTheLastHaveDrawnAtMostHalfAnIntervalAfterTheirStart) {
  const milliseconds interval{16};
  PresentPacer pacer;
  EXPECT_EQ(pacer.lead(interval), PresentPacer::Clock::duration::zero()) << "nothing known yet";
  // Most frames draw in 2 ms, one in ten in 5 ms: the moment is past the quick ones.
  for (std::size_t i = 0; i < PresentPacer::kFrames; ++i) pacer.drawn(milliseconds(i % 10 == 0 ? 5 : 2));
  EXPECT_EQ(pacer.lead(interval), milliseconds(2));
  for (std::size_t i = 0; i < PresentPacer::kFrames / 5; ++i) pacer.drawn(milliseconds(5));
  EXPECT_EQ(pacer.lead(interval), milliseconds(5)) << "a fifth now draws in 5 ms";
  // Only the last frames count, and however slow they are, a frame waits no more than half
  // an interval to be shown.
  for (std::size_t i = 0; i < PresentPacer::kFrames; ++i) pacer.drawn(milliseconds(30));
  EXPECT_EQ(pacer.lead(interval), milliseconds(8));
  for (std::size_t i = 0; i < PresentPacer::kFrames; ++i) pacer.drawn(milliseconds(1));
  EXPECT_EQ(pacer.lead(interval), milliseconds(1));
}

}  // namespace
}  // namespace blobfall
