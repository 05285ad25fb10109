/*
 * Keeps the game clock in one static instance that beginFrame advances and freezes stop. Freeze
 * objects raise and lower a shared count, and the time scale is 0 while that count is above zero.
 * Each hold remembers the clock's epoch, so a reset voids old holds without having to find them.
 */
#include "engine/core/time.h"

#include <algorithm>

namespace engine {
namespace {

struct Clock {
  float delta = 0.0f;
  float unscaledDelta = 0.0f;
  double time = 0.0;
  double unscaledTime = 0.0;
  double fixedTime = 0.0;
  std::int64_t frames = 0;
  int freezes = 0;
  std::int64_t epoch = 1;
};

Clock& clock() {
  static Clock instance;
  return instance;
}

// Kept outside Clock, as is the sync count, so that reset leaves both alone.
int& frameRate() {
  static int rate = Time::kDefaultFrameRate;
  return rate;
}

int& syncCount() {
  static int count = 1;
  return count;
}

}  // namespace

float Time::deltaTime() { return clock().delta; }
float Time::unscaledDeltaTime() { return clock().unscaledDelta; }
double Time::time() { return clock().time; }
double Time::unscaledTime() { return clock().unscaledTime; }
double Time::fixedTime() { return clock().fixedTime; }
float Time::timeScale() { return clock().freezes > 0 ? 0.0f : 1.0f; }
std::int64_t Time::frameCount() { return clock().frames; }
int Time::freezeCount() { return clock().freezes; }

void Time::beginFrame(float unscaledSeconds) {
  Clock& c = clock();
  c.unscaledDelta = std::max(0.0f, unscaledSeconds);
  // An unfrozen frame of 0.5 s adds 0.333 to scaled time but 0.5 to unscaled time. A freeze taken
  // later in the frame leaves this delta unchanged.
  c.delta = std::min(c.unscaledDelta, kMaxFrameTime) * timeScale();
  c.time += c.delta;
  c.unscaledTime += c.unscaledDelta;
  ++c.frames;
}

void Time::beginFixedStep(float behind) { clock().fixedTime = clock().time - behind; }

void Time::reset() {
  const std::int64_t epoch = clock().epoch + 1;
  clock() = Clock{};
  clock().epoch = epoch;
}

void Time::setTargetFrameRate(int framesPerSecond) {
  frameRate() = framesPerSecond <= 0 ? kDefaultFrameRate : std::min(framesPerSecond, kMaxFrameRate);
}

int Time::targetFrameRate() { return frameRate(); }

void Time::setVSyncCount(int count) { syncCount() = std::max(0, count); }

int Time::vSyncCount() { return syncCount(); }

void Time::changeFreezes(int delta) { clock().freezes = std::max(0, clock().freezes + delta); }

std::int64_t Freeze::currentEpoch() { return clock().epoch; }

Freeze::~Freeze() { release(); }

void Freeze::hold() {
  // A hold from before a reset does not count as held, so it can be taken afresh.
  if (held()) return;
  held_ = true;
  epoch_ = currentEpoch();
  Time::changeFreezes(+1);
}

void Freeze::release() {
  // A voided hold must not lower the count, which now belongs to holds taken since the reset.
  if (held()) Time::changeFreezes(-1);
  held_ = false;
}

}  // namespace engine
