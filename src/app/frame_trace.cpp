#include "app/frame_trace.h"

#include <cstdlib>
#include <ctime>

#include "engine/core/engine.h"
#include "engine/core/scene.h"

namespace blobfall {
namespace {

// This thread's processor time: what the frame cost, whatever else the machine ran meanwhile.
double threadMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

}  // namespace

FrameTrace::FrameTrace() {
  const char* path = std::getenv("BLOBFALL_FRAME_TRACE");
  if (path && *path) file_.reset(std::fopen(path, "w"));
  // Line by line, so a run ended by a signal leaves every frame it ran.
  if (file_) std::setvbuf(file_.get(), nullptr, _IOLBF, 0);
}

void FrameTrace::frame(engine::Engine& engine, float dt) {
  if (!file_) {
    engine.frame(dt);
    return;
  }
  using Clock = std::chrono::steady_clock;
  const Clock::time_point begin = Clock::now();
  const double cpuBegin = threadMs();
  engine.frame(dt);
  const double cpu = threadMs() - cpuBegin;
  const Clock::time_point end = Clock::now();
  const auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
  const int scene = engine.scene() ? engine.scene()->buildIndex() : -1;
  std::fprintf(file_.get(), "%lld %d %.3f %.3f %.3f\n", engine.frameCount(), scene, ms(end - begin), cpu,
               last_ == Clock::time_point{} ? 0.0 : ms(begin - last_));
  last_ = begin;
}

}  // namespace blobfall
