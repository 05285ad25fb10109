#pragma once
// How long a run goes on and what it reports: counts frames against `--frames`, asks for
// the screenshot on the last one, and builds the closing JSON summary.

#include <chrono>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/command_line.h"

namespace engine {
class Engine;
}

namespace blobfall {

/// Frames a headless run without `--frames` goes on for.
inline constexpr long long kDefaultHeadlessFrames = 3600;

class RunBudget {
 public:
  /// `limit`: frames to run (nullopt: until the window closes).
  RunBudget(std::optional<long long> limit, std::optional<std::string> screenshot);

  /// Whether every frame asked for has run.
  bool done() const { return limit_ && frames_ >= *limit_; }
  /// Whether the next frame is the last one asked for.
  bool nextIsLast() const { return limit_ && frames_ + 1 == *limit_; }
  /// Call before each frame: the last frame gets the screenshot request.
  void beforeFrame(engine::Engine& engine) const;
  /// Call after each frame; `uncounted`: the frame does not count against the limit (it was
  /// spent waiting for an outside service).
  void afterFrame(bool uncounted = false) { ++(uncounted ? waited_ : frames_); }
  long long frames() const { return frames_; }
  /// Whether a summary is due at the end (a frame limit was set).
  bool reports() const { return limit_.has_value(); }
  /// frames (all that ran), date_wait_frames (those of them that did not count), sim_seconds,
  /// wall_seconds, the game's own counters for the active scene and
  /// the player's progress (currlv, wins, map_setting, coins, worn: the three slots, owned:
  /// the items in the order obtained, saves_writable: whether the run's progress is on disk).
  /// The preference store makes its last try to save (`PreferenceStore::lastTry`) first, so
  /// saves_writable tells how the run leaves the disk.
  nlohmann::json summary(engine::Engine& engine) const;

 private:
  std::optional<long long> limit_;
  std::optional<std::string> screenshot_;
  long long frames_ = 0;
  long long waited_ = 0;
  std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
};

}  // namespace blobfall
