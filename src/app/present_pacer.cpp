/*
 * Keeps a window of recent drawing times and takes the present delay from their sorted order.
 */
#include "app/present_pacer.h"

#include <algorithm>

namespace blobfall {

PresentPacer::Clock::duration PresentPacer::lead(Clock::duration interval) const {
  if (work_.empty()) return Clock::duration::zero();
  std::vector<Clock::duration> sorted = work_;
  // Truncation keeps the index in range: 120 samples give 107.1, so index 107, with 12 after it.
  const auto at = sorted.begin() + static_cast<std::ptrdiff_t>(kShare * static_cast<double>(sorted.size() - 1));
  std::nth_element(sorted.begin(), at, sorted.end());
  return std::min(*at, interval / 2);
}

void PresentPacer::drawn(Clock::duration work) {
  if (work_.size() < kFrames) {
    work_.push_back(work);
    return;
  }
  // Once full, next_ marks the oldest sample.
  work_[next_] = work;
  next_ = (next_ + 1) % kFrames;
}

}  // namespace blobfall
