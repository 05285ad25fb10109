#include "presentation/target_frame_rate.h"

#include "engine/core/time.h"

namespace blobfall {

void TargetFrameRate::awake() { engine::Time::setTargetFrameRate(target); }

// The author's target is set by now, after the component was made with the default.
void TargetFrameRate::start() { engine::Time::setTargetFrameRate(target); }

void TargetFrameRate::update() {
  if (engine::Time::targetFrameRate() != target) engine::Time::setTargetFrameRate(target);
}

}  // namespace blobfall
