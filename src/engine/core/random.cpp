/*
 * Expands a seed into four words of generator state and draws floats and ints from it, through a
 * separate Rng or one process-wide instance. The fixed seed governs only generators made by
 * clockSeeded; the shared one starts from the clocks and changes seed through Random::seed.
 */
#include "engine/core/random.h"

#include <chrono>

namespace engine {
namespace {

std::uint64_t splitmix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

std::uint32_t rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

std::uint64_t clockSeed() {
  return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
         static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

struct Shared {
  Rng rng{clockSeed()};
  std::optional<std::uint64_t> fixedSeed;
  std::uint64_t generatorsMade = 0;
  std::uint64_t draws = 0;
};

Shared& shared() {
  static Shared instance;
  return instance;
}

}  // namespace

Rng::Rng(std::uint64_t seed) {
  std::uint64_t x = seed;
  // Each pass splits one 64-bit value into two words. Successive values differ, so the state is
  // never all zero, which next() could not leave.
  for (int i = 0; i < 4; i += 2) {
    const std::uint64_t v = splitmix(x);
    s_[i] = static_cast<std::uint32_t>(v);
    s_[i + 1] = static_cast<std::uint32_t>(v >> 32);
  }
}

std::uint32_t Rng::next() {
  const std::uint32_t result = rotl(s_[1] * 5, 7) * 9;
  // Saved before s_[1] changes below.
  const std::uint32_t t = s_[1] << 9;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = rotl(s_[3], 11);
  return result;
}

float Rng::range(float min, float max) {
  // 24 bits give every float step of [0, 1] including both ends.
  const float unit = static_cast<float>(next() >> 8) / static_cast<float>((1u << 24) - 1u);
  return min + (max - min) * unit;
}

int Rng::range(int min, int max) {
  if (max <= min) return min;
  // Widened first, because max - min can exceed an int. The product's high half scales the draw:
  // for range(0, 10), a draw of 0x80000000 gives 5, and max is never returned.
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  return min + static_cast<int>((static_cast<std::uint64_t>(next()) * span) >> 32);
}

float Random::range(float min, float max) {
  ++shared().draws;
  return shared().rng.range(min, max);
}

int Random::range(int min, int max) {
  ++shared().draws;
  return shared().rng.range(min, max);
}

void Random::seed(std::uint64_t seed) { shared().rng = Rng(seed); }

void Random::setFixedSeed(std::optional<std::uint64_t> seed) {
  shared().fixedSeed = seed;
  // Restarting the count makes the same order of clockSeeded calls repeat its generators: with
  // seed 1, the first two are seeded 1000004 and 1000005.
  shared().generatorsMade = 0;
}

Rng Random::clockSeeded() {
  Shared& s = shared();
  // Each generator gets its own stream so two generators never repeat each other.
  if (s.fixedSeed) return Rng(*s.fixedSeed * 1000003ull + ++s.generatorsMade);
  return Rng(clockSeed() + ++s.generatorsMade);
}

std::uint64_t Random::drawCount() { return shared().draws; }

}  // namespace engine
