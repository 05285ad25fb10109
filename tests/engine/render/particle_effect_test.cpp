/*
 * Drives a particle effect through play, simulate, emit and stop, and judges it by its particle
 * count and the vertices it draws. The fixture resets the clock and fixes the random seed before
 * each test, as both are shared state, and make() sets up a 40-particle burst whose settings a
 * test may override. One test steps the effect through the scene's update instead, to check which
 * clock it follows.
 */
#include "engine/render/particle_effect.h"

#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

namespace engine {
namespace {

class ParticleEffectTest : public ::testing::Test {
 protected:
  ParticleEffectTest() {
    Time::reset();
    Random::setFixedSeed(7);
  }
  // Clears the fixed seed so that later tests in the same process do not inherit it.
  ~ParticleEffectTest() override { Random::setFixedSeed(std::nullopt); }

  ParticleEffect& make() {
    ParticleEffect& fx = scene.createObject("fx").addComponent<ParticleEffect>();
    fx.burstCount = 40;
    fx.lifetimeMin = 0.5f;
    fx.lifetimeMax = 1.0f;
    fx.colorA = {1.0f, 0.0f, 0.0f, 1.0f};
    fx.colorB = {0.0f, 0.0f, 1.0f, 1.0f};
    return fx;
  }
  // Copies the vertices of the first draw command, or returns an empty vector when nothing was
  // drawn, so indexing the result needs a live particle.
  static std::vector<DrawVertex> vertices(ParticleEffect& fx) {
    DrawList list;
    fx.draw(list);
    return list.size() ? list.sorted()[0]->geometry.vertices : std::vector<DrawVertex>{};
  }
  Scene scene;
};

TEST_F(ParticleEffectTest, BurstVariesEveryParticleWithoutTouchingTheSharedRandomSource) {
  ParticleEffect& fx = make();
  const std::uint64_t draws = Random::drawCount();
  fx.play();
  EXPECT_EQ(Random::drawCount(), draws);
  EXPECT_EQ(fx.particleCount(), 40);
  EXPECT_FALSE(fx.emitting()) << "no emission rate: a burst only";
  const std::vector<DrawVertex> v = vertices(fx);
  ASSERT_EQ(v.size(), 160u);
  // Colours are mixed between the two ends, and not all the same.
  float lowest = 1.0f, highest = 0.0f;
  for (const DrawVertex& d : v) {
    // The ends are pure red and pure blue, so a mix by t has red 1 - t and blue t, or the reverse,
    // and they sum to 1 for every t.
    EXPECT_NEAR(d.color.r + d.color.b, 1.0f, 1e-5f);
    lowest = std::min(lowest, d.color.r);
    highest = std::max(highest, d.color.r);
  }
  EXPECT_GT(highest - lowest, 0.3f);
}

TEST_F(ParticleEffectTest, ParticlesFallFadeAndDie) {
  ParticleEffect& fx = make();
  // With no launch speed only gravity moves the particles: about 0.31 down in 0.25 s, more than
  // the 0.07 a turned 0.1 quad can reach above its centre, so even the top corners end below zero.
  fx.speedMin = fx.speedMax = 0.0f;
  fx.sizeMin = fx.sizeMax = 0.1f;
  fx.gravity = {0.0f, -10.0f};
  fx.play();
  fx.simulate(0.25f);
  const std::vector<DrawVertex> v = vertices(fx);
  for (const DrawVertex& d : v) {
    EXPECT_LT(d.position.y, 0.0f);
    EXPECT_LT(d.color.a, 1.0f);
    EXPECT_GT(d.color.a, 0.0f);
  }
  // 0.25 + 0.8 = 1.05 s, past the longest lifetime of 1 s.
  fx.simulate(0.8f);
  EXPECT_EQ(fx.particleCount(), 0);
}

TEST_F(ParticleEffectTest, AFadingInParticleRisesFromClearBeforeItFades) {
  ParticleEffect& fx = make();
  fx.lifetimeMin = fx.lifetimeMax = 1.0f;
  fx.fadeIn = 0.5f;
  fx.fadeOut = false;
  fx.play();
  EXPECT_FLOAT_EQ(vertices(fx)[0].color.a, 0.0f);
  fx.simulate(0.25f);
  EXPECT_NEAR(vertices(fx)[0].color.a, 0.5f, 0.02f);
  fx.simulate(0.5f);
  EXPECT_FLOAT_EQ(vertices(fx)[0].color.a, 1.0f);
}

TEST_F(ParticleEffectTest, EmitsAtItsRateUntilStoppedAndKeepsToItsCap) {
  ParticleEffect& fx = make();
  fx.burstCount = 0;
  fx.emissionRate = 100.0f;
  // Ten-second lifetimes outlast the test, so the count changes through emission alone.
  fx.lifetimeMin = fx.lifetimeMax = 10.0f;
  fx.play();
  fx.simulate(0.5f);
  EXPECT_NEAR(fx.particleCount(), 50, 2);
  fx.stop();
  fx.simulate(0.5f);
  EXPECT_NEAR(fx.particleCount(), 50, 2);
  fx.maxParticles = 60;
  // About 50 are alive, so only some 10 of these 100 fit under the cap of 60.
  fx.emit(100);
  EXPECT_EQ(fx.particleCount(), 60);
}

TEST_F(ParticleEffectTest, UpdateFollowsGameTimeUnlessToldOtherwise) {
  ParticleEffect& fx = make();
  fx.play();
  Freeze freeze;
  freeze.hold();
  // One frame of 2 s exceeds the longest lifetime, so a single update on unscaled time is enough
  // to clear the burst.
  Time::beginFrame(2.0f);
  scene.runStart();
  scene.runUpdate();
  EXPECT_EQ(fx.particleCount(), 40) << "frozen game time stops the particles";
  fx.unscaledTime = true;
  scene.runUpdate();
  EXPECT_EQ(fx.particleCount(), 0);
}

TEST_F(ParticleEffectTest, AFixedSeedRepeatsTheSameBurst) {
  const auto firstBurst = [this] {
    Random::setFixedSeed(99);
    ParticleEffect& fx = make();
    fx.play();
    return vertices(fx);
  };
  const std::vector<DrawVertex> a = firstBurst();
  const std::vector<DrawVertex> b = firstBurst();
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].position, b[i].position);
}

}  // namespace
}  // namespace engine
