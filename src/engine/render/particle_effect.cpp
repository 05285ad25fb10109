/*
 * Simulates short-lived particles and batches them into one set of textured quads. Bursts and
 * steady emission both pass through emit and spawn, which start particles around the object's
 * current position; after that they no longer follow it. Stepping ages, moves and removes
 * particles before adding new ones, and drawing only reads the result.
 */
#include "engine/render/particle_effect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"

namespace engine {
namespace {

Color mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

void ParticleEffect::play() {
  emit(burstCount);
  emitting_ = emissionRate > 0.0f;
  emissionDebt_ = 0.0f;
}

void ParticleEffect::stop() { emitting_ = false; }

void ParticleEffect::emit(int count) {
  // Negative when maxParticles was lowered below the live count; the loop then adds nothing.
  const int room = maxParticles - particleCount();
  for (int i = 0; i < std::min(count, room); ++i) particles_.push_back(spawn());
}

ParticleEffect::Particle ParticleEffect::spawn() {
  Particle p;
  const Vec2 origin = object().position().xy();
  p.position = origin + Vec2{rng_.range(-emitExtents.x, emitExtents.x), rng_.range(-emitExtents.y, emitExtents.y)};
  // Spread is the full width of the fan: direction 90 with spread 40 gives 70 to 110 degrees.
  const float angle = (direction + rng_.range(-0.5f, 0.5f) * spread) * kDegToRad;
  const float speed = rng_.range(speedMin, speedMax);
  p.velocity = Vec2{std::cos(angle), std::sin(angle)} * speed;
  p.size = rng_.range(sizeMin, sizeMax);
  // The floor keeps the division by lifetime in draw away from zero.
  p.lifetime = std::max(0.01f, rng_.range(lifetimeMin, lifetimeMax));
  p.color = mix(colorA, colorB, rng_.range(0.0f, 1.0f));
  p.rotation = rng_.range(0.0f, 360.0f);
  p.spin = rng_.range(-spinMax, spinMax);
  return p;
}

void ParticleEffect::step(float dt) {
  if (dt <= 0.0f) return;
  // Drag 2 over 0.1 s keeps 0.8 of the velocity; without the floor a long step would reverse it.
  const float keep = std::max(0.0f, 1.0f - drag * dt);
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity = (p.velocity + gravity * dt) * keep;
    p.position += p.velocity * dt;
    p.rotation += p.spin * dt;
  }
  // Done before emission, so the dead free their places under maxParticles and newcomers start at
  // age 0.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (!emitting_) return;
  // The fraction is carried over: 10 per second in steps of 0.25 s makes 2.5 due, so 2 are
  // emitted, then 3.
  emissionDebt_ += emissionRate * dt;
  const int due = static_cast<int>(emissionDebt_);
  emissionDebt_ -= static_cast<float>(due);
  emit(due);
}

void ParticleEffect::simulate(float seconds) {
  // Small steps, so a long prewarm spreads emission over the whole span.
  constexpr float kStep = 1.0f / 30.0f;
  for (float left = seconds; left > 0.0f; left -= kStep) step(std::min(kStep, left));
}

void ParticleEffect::update() { step(unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

void ParticleEffect::draw(DrawList& list) {
  if (particles_.empty()) return;
  DrawGeometry batch;
  batch.texture = shape;
  batch.blend = blend;
  batch.vertices.reserve(particles_.size() * 4);
  batch.indices.reserve(particles_.size() * 6);
  const Vec2 corners[4] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
  // v runs against y, so the texture's top row lands on the quad's upper edge in the y-up world.
  const Vec2 uvs[4] = {{0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}};
  for (const Particle& p : particles_) {
    const float left = 1.0f - p.age / p.lifetime;
    const float size = shrink ? p.size * left : p.size;
    Color c = p.color;
    if (fadeOut) c.a *= left;
    // With lifetime 2 and fadeIn 0.25 full strength comes at 0.5 s; at 0.1 s the factor is 0.2. It
    // multiplies with the fade-out.
    if (fadeIn > 0.0f) c.a *= std::min(1.0f, p.age / (fadeIn * p.lifetime));
    const Affine2 place = Affine2::trs(p.position, p.rotation, {size, size});
    const int base = static_cast<int>(batch.vertices.size());
    for (int k = 0; k < 4; ++k) batch.vertices.push_back({place.apply(corners[k]), c, uvs[k]});
    // Two triangles share the diagonal from corner 0 to corner 2; the second particle's indices
    // start at 4.
    batch.indices.insert(batch.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  list.add(DrawList::Space::World, sortingOrder, std::move(batch));
}

}  // namespace engine
