#pragma once
// When a software-drawn frame is shown. The software renderer's presents never wait for the
// display, so a frame that draws little would go up sooner after its start than one that
// draws much, and the intervals a player sees would spread by as much as the drawing work
// varies. Each present is held instead to one moment after its frame's start: a little
// later than most frames finish drawing, worked out from the frames just drawn.

#include <chrono>
#include <cstddef>
#include <vector>

namespace blobfall {

class PresentPacer {
 public:
  using Clock = std::chrono::steady_clock;
  /// Frames the moment is worked out from.
  static constexpr std::size_t kFrames = 120;
  /// Share of those frames that finish drawing before it.
  static constexpr double kShare = 0.9;

  /// How long after its start a frame is shown, for frames `interval` apart: the time by
  /// which nine in ten of the last frames had drawn, at most half the interval (a frame
  /// that draws longer is shown when it is done). Zero before any frame is known.
  Clock::duration lead(Clock::duration interval) const;
  /// A frame that asked to be shown `work` after its start.
  void drawn(Clock::duration work);

 private:
  std::vector<Clock::duration> work_;
  std::size_t next_ = 0;
};

}  // namespace blobfall
