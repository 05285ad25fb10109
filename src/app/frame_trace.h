#pragma once
// A trace of frame times for measuring, written when the environment names a file in
// BLOBFALL_FRAME_TRACE: one line per frame, its number, the scene's build index (or -1), the
// milliseconds the frame's own work took, the processor milliseconds of that work (the same
// on a busy machine) and the milliseconds since the last frame began.
// scripts/trace-level-start and scripts/measure-window read it; the game never does.

#include <chrono>
#include <cstdio>
#include <memory>

namespace engine {
class Engine;
}

namespace blobfall {

class FrameTrace {
 public:
  /// Opens the file BLOBFALL_FRAME_TRACE names; does nothing when it is unset or empty.
  FrameTrace();
  /// Runs one frame of `engine` with `dt` and notes it.
  void frame(engine::Engine& engine, float dt);

 private:
  struct Close {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  std::unique_ptr<std::FILE, Close> file_;
  std::chrono::steady_clock::time_point last_{};
};

}  // namespace blobfall
