#pragma once
// The engine's shared random source and clock-seeded generators. `--seed` fixes both so
// a run repeats exactly; otherwise the shared source and every generator start from the clock.

#include <cstdint>
#include <optional>

namespace engine {

/// A small deterministic generator (xoshiro128**), the same on every platform.
class Rng {
 public:
  explicit Rng(std::uint64_t seed = 0);
  /// Uniform float in the closed range [min, max].
  float range(float min, float max);
  /// Uniform integer in the half-open range [min, max); returns min when max <= min.
  int range(int min, int max);
  std::uint32_t next();

 private:
  std::uint32_t s_[4] = {};
};

/// Static facade over the engine's one shared source. Main thread only.
class Random {
 public:
  /// Uniform float in the closed range [min, max].
  static float range(float min, float max);
  /// Uniform integer in the half-open range [min, max).
  static int range(int min, int max);
  /// Reseeds the shared source.
  static void seed(std::uint64_t seed);
  /// Fixes the seed of every generator made by `clockSeeded` (nullopt: use the clock).
  static void setFixedSeed(std::optional<std::uint64_t> seed);
  /// A generator seeded from the clock, or from the fixed seed when one is set.
  static Rng clockSeeded();
  /// Draws taken from the shared source since start; lets tests prove a component draws nothing.
  static std::uint64_t drawCount();
};

}  // namespace engine
