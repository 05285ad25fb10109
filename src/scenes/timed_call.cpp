/*
 * Sums frame times until `delay` is reached, then latches and calls once.
 */
#include "scenes/timed_call.h"

#include "engine/core/time.h"

namespace blobfall {

void TimedCall::update() {
  if (done_) return;
  elapsed_ += engine::Time::deltaTime();
  if (elapsed_ < delay) return;
  done_ = true;
  if (call) call();
}

}  // namespace blobfall
