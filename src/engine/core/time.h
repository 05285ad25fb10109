#pragma once
// The engine's clock: frame time, scaled game time and the freezes that stop it.
// The game runs (time scale 1) only while no freeze is held; every window that stops the
// game holds its own `Freeze`, so one owner's release never undoes another's.

#include <cstdint>

namespace engine {

/// Static facade over the one game clock. Main thread only.
class Time {
 public:
  /// Length of one physics step, in seconds of scaled time.
  static constexpr float kFixedDeltaTime = 0.02f;
  /// Most scaled time simulated in one frame; the rest is dropped (no catch-up burst).
  static constexpr float kMaxFrameTime = 0.333f;
  /// Frames per second a window runs at until a scene asks for another rate.
  static constexpr int kDefaultFrameRate = 60;
  /// Fastest rate a scene may ask for.
  static constexpr int kMaxFrameRate = 240;

  /// Scaled seconds of the current frame (0 while frozen).
  static float deltaTime();
  /// Real seconds of the current frame (the fixed frame time under `--fixed-dt`).
  static float unscaledDeltaTime();
  static float fixedDeltaTime() { return kFixedDeltaTime; }
  /// Scaled seconds since the clock was reset.
  static double time();
  /// Unscaled seconds since the clock was reset.
  static double unscaledTime();
  /// Scaled seconds at the end of the physics step being run (inside `fixedUpdate`), else of
  /// the last one run. Physics trails `time()` by less than one step.
  static double fixedTime();
  /// 0 while any freeze is held, else 1.
  static float timeScale();
  /// Frames begun since the clock was reset.
  static std::int64_t frameCount();
  /// Number of freezes currently held.
  static int freezeCount();

  /// Starts a frame of `unscaledSeconds` real time. Called by the engine's loop.
  static void beginFrame(float unscaledSeconds);
  /// Starts a physics step that ends `behind` scaled seconds before `time()`. Called by the
  /// engine's loop.
  static void beginFixedStep(float behind);
  /// Clears the clock and drops every freeze (a scene load starts running).
  static void reset();

  /// Asks the platform for `framesPerSecond` frames a second; a window paces its frames
  /// to it and sleeps between them. 0 or less restores the default; the rate is held to
  /// `kMaxFrameRate`. It outlasts scene loads, as the platform's setting does.
  static void setTargetFrameRate(int framesPerSecond);
  /// The rate a window runs at now.
  static int targetFrameRate();
  /// Asks the platform to wait for the display's refresh on every `count`-th present (0:
  /// never, the frame pacing alone decides). Outlasts scene loads; the window applies it.
  static void setVSyncCount(int count);
  /// The vertical sync asked for; 1 until a scene asks otherwise.
  static int vSyncCount();

 private:
  friend class Freeze;
  static void changeFreezes(int delta);
};

/// One owner's hold on the game clock. Holding twice is one hold; destruction releases.
class Freeze {
 public:
  Freeze() = default;
  ~Freeze();
  Freeze(const Freeze&) = delete;
  Freeze& operator=(const Freeze&) = delete;

  /// Stops the game until released (idempotent).
  void hold();
  /// Gives the hold back (idempotent).
  void release();
  bool held() const { return held_ && epoch_ == currentEpoch(); }

 private:
  static std::int64_t currentEpoch();
  bool held_ = false;
  std::int64_t epoch_ = 0;  // holds taken before a clock reset are void
};

}  // namespace engine
