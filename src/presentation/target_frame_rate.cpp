#include "presentation/target_frame_rate.h"

#include "engine/core/time.h"

namespace blobfall {

void TargetFrameRate::awake() { engine::Time::setTargetFrameRate(target); }

// The author's target is set by now, after the component was made with the default. With
// vertical sync a present would wait for the display and hold the frame to its refresh;
// the target alone paces the frames.
void TargetFrameRate::start() {
  engine::Time::setVSyncCount(0);
  engine::Time::setTargetFrameRate(target);
}

void TargetFrameRate::update() {
  if (engine::Time::targetFrameRate() != target) engine::Time::setTargetFrameRate(target);
}

}  // namespace blobfall
