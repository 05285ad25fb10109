/*
 * Checks sounds made from recipes: their length, peak and repeatability, how a clip stores levels
 * as 16-bit steps, and how an envelope shapes a tone over time. Expected values are worked out by
 * hand from the recipe or envelope numbers.
 */
#include "engine/audio/synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace engine {
namespace {

// Takes the absolute level, so a negative swing counts as much as a positive one; a clip without
// samples gives 0.
float peak(const AudioClip& clip) {
  float p = 0.0f;
  for (std::size_t i = 0; i < clip.samples.size(); ++i) p = std::max(p, std::abs(clip.level(i)));
  return p;
}

TEST(Synth, BuildLastsUntilTheLatestToneEndsAndStaysWithinRange) {
  // Two loud square tones on top of each other would reach 1.6: the mix is scaled down.
  const AudioClipPtr clip = Synth::build({"test", {{Waveform::Square, 220.0f, 220.0f, 0.25f, 0.8f, 0.0f, {}},
                                                   {Waveform::Square, 220.0f, 220.0f, 0.25f, 0.8f, 0.1f, {}}}});
  ASSERT_TRUE(clip);
  // The second tone starts at 0.1 s and lasts 0.25 s, so the clip ends at 0.35 s: 0.35 * 44100 =
  // 15435.
  EXPECT_EQ(clip->samples.size(), 15435u);  // 0.35 s at 44.1 kHz
  EXPECT_FLOAT_EQ(clip->seconds(), 0.35f);
  // Storing a level rounds it to the nearest step, so the peak may be off by half a step.
  EXPECT_NEAR(peak(*clip), Synth::kPeak, 0.5f / AudioClip::kFullScale);
  EXPECT_EQ(clip->samples.front(), 0);
  EXPECT_EQ(clip->samples.back(), 0);
}

TEST(Synth, GameSoundsAreShortAudibleAndWithinRange) {
  const std::function<SoundRecipe()> sounds[] = {Synth::grab, Synth::coin, Synth::powerIntro,
                                                 Synth::multiplier, Synth::tick, Synth::whoosh, Synth::chime};
  for (const auto& recipe : sounds) {
    const AudioClipPtr clip = Synth::build(recipe());
    ASSERT_TRUE(clip);
    SCOPED_TRACE(clip->name);
    EXPECT_GT(clip->seconds(), 0.01f);
    EXPECT_LT(clip->seconds(), 1.5f);
    EXPECT_GT(peak(*clip), 0.05f);
    EXPECT_LE(peak(*clip), 1.0f);
    EXPECT_EQ(Synth::build(recipe())->samples, clip->samples);  // the same every time, noise included
  }
}

TEST(AudioClip, StoresLevelsToTheNearestStepAndClampsFullScale) {
  const struct {
    float level;
    float stored;
  } cases[] = {{0.0f, 0.0f}, {0.5f, 0.5f}, {-1.0f, -1.0f}, {1.0f, 32767.0f / 32768.0f}, {1.7f, 32767.0f / 32768.0f},
               {-3.0f, -1.0f}, {0.3f, 9830.0f / 32768.0f}, {-0.3f, -9830.0f / 32768.0f}};
  std::vector<float> levels;
  for (const auto& c : cases) levels.push_back(c.level);
  const auto clip = AudioClip::fromLevels("levels", levels);
  // 0.3 * 32768 is 9830.4 and is stored as 9830. Full scale up would need 32768, one more than 16
  // bits hold, so 1.0 comes back as 32767 / 32768, while -1.0 is exact.
  for (std::size_t i = 0; i < levels.size(); ++i) EXPECT_EQ(clip->level(i), cases[i].stored) << levels[i];
}

TEST(Envelope, RisesDecaysAndReleasesToSilence) {
  const Envelope e{0.1f, 0.1f, 0.5f, 0.2f};
  EXPECT_EQ(e.level(0.0f, 1.0f), 0.0f);
  EXPECT_FLOAT_EQ(e.level(0.05f, 1.0f), 0.5f);
  EXPECT_FLOAT_EQ(e.level(0.1f, 1.0f), 1.0f);
  EXPECT_FLOAT_EQ(e.level(0.5f, 1.0f), 0.5f);
  // The 0.2 s release of a 1 s tone starts at 0.8 s from the sustain level 0.5; at 0.9 s it is
  // half done, which leaves 0.25.
  EXPECT_FLOAT_EQ(e.level(0.9f, 1.0f), 0.25f);
  EXPECT_EQ(e.level(1.0f, 1.0f), 0.0f);
  // Shorter than attack and release: the release starts from the attack's level.
  EXPECT_FLOAT_EQ(e.level(0.15f, 0.25f), 0.25f);
}

}  // namespace
}  // namespace engine
