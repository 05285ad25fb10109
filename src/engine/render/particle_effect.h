#pragma once
// Particle bursts and showers: confetti when a blob lands in its goal, the map looks'
// snow, embers and stars. `play` throws a burst of `burstCount` particles and, with an
// emission rate, keeps emitting until `stop`. Each particle draws its speed, direction,
// size, colour and lifetime from the effect's own clock-seeded generator, so effects
// never disturb the game's shared random sequence. Particles live in world space.

#include <vector>

#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/render/drawable.h"

namespace engine {

class ParticleEffect : public Drawable {
 public:
  /// Circle, Star or Glow (any shape texture works).
  Shape shape = Shape::Circle;
  /// Additive makes overlapping particles glow.
  BlendMode blend = BlendMode::Alpha;
  /// Particles thrown by each `play`.
  int burstCount = 24;
  /// Particles per second while playing (0: bursts only).
  float emissionRate = 0.0f;
  /// Half extents of the box around the object where particles start, world units.
  Vec2 emitExtents{};
  /// Direction of travel in degrees (0 = +x, 90 = up) and the spread around it in degrees.
  float direction = 90.0f;
  float spread = 360.0f;
  /// Start speed range, world units per second.
  float speedMin = 1.0f;
  float speedMax = 4.0f;
  /// Start size range (diameter), world units.
  float sizeMin = 0.1f;
  float sizeMax = 0.3f;
  /// Lifetime range, seconds.
  float lifetimeMin = 0.5f;
  float lifetimeMax = 1.2f;
  /// Each particle's colour is a random mix between these two.
  Color colorA{};
  Color colorB{};
  /// Acceleration, world units per second squared.
  Vec2 gravity{0.0f, -9.81f};
  /// Fraction of velocity lost per second (0: none).
  float drag = 0.0f;
  /// Largest spin, degrees per second either way.
  float spinMax = 0.0f;
  /// Alpha falls to 0 over a particle's life.
  bool fadeOut = true;
  /// Share of a particle's life (0..1) over which its alpha first rises from 0, so a
  /// particle born on screen appears softly (0: born at full alpha).
  float fadeIn = 0.0f;
  /// Size falls to 0 over a particle's life.
  bool shrink = false;
  /// Runs on real time (keeps moving while the game is frozen).
  bool unscaledTime = false;
  /// Live particles beyond this are not emitted.
  int maxParticles = 512;

  /// Throws a burst and starts emitting when `emissionRate` is above 0.
  void play();
  /// Stops emitting; live particles play out.
  void stop();
  /// Removes every live particle.
  void clear() { particles_.clear(); }
  /// Emits `count` particles now.
  void emit(int count);
  /// Advances the live particles (and emission) by `seconds`: a prewarm for showers.
  void simulate(float seconds);
  bool emitting() const { return emitting_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }

  void update() override;
  void draw(DrawList& list) override;

 private:
  struct Particle {
    Vec2 position{};
    Vec2 velocity{};
    float size = 0.0f;
    float rotation = 0.0f;
    float spin = 0.0f;
    float age = 0.0f;
    float lifetime = 1.0f;
    Color color{};
  };
  Particle spawn();
  void step(float dt);

  Rng rng_ = Random::clockSeeded();
  std::vector<Particle> particles_;
  bool emitting_ = false;
  float emissionDebt_ = 0.0f;
};

}  // namespace engine
