/*
 * Checks the conversion from decibels to gain and the two named parameters that set the gain of
 * the music and sound effect groups.
 */
#include "engine/audio/audio_mixer.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(AudioMixer, DecibelsMapToGain) {
  struct Case {
    float db;
    float gain;
  };
  // Gain is 10^(dB/20), so -20 gives 0.1. At -80 and below it is exactly 0, and 40, which would
  // give 100, is held at 10.
  for (const Case c : {Case{0.0f, 1.0f}, Case{-6.0f, 0.501187f}, Case{-20.0f, 0.1f}, Case{6.0f, 1.995262f},
                       Case{-79.9f, 1.0116e-4f}, Case{-80.0f, 0.0f}, Case{-200.0f, 0.0f}, Case{40.0f, 10.0f}}) {
    SCOPED_TRACE(c.db);
    EXPECT_NEAR(AudioMixer::decibelsToGain(c.db), c.gain, 1e-5f);
  }
  EXPECT_EQ(AudioMixer::decibelsToGain(-80.0f), 0.0f);
}

TEST(AudioMixer, ExposesVolumeAndSfxOnly) {
  AudioMixer mixer;
  float out = 123.0f;
  EXPECT_TRUE(mixer.getFloat("volume", out));
  EXPECT_EQ(out, 0.0f);

  EXPECT_TRUE(mixer.setFloat("volume", -80.0f));
  EXPECT_TRUE(mixer.setFloat("sfx", -6.0f));
  EXPECT_FALSE(mixer.setFloat("master", -3.0f));
  EXPECT_TRUE(mixer.getFloat("volume", out));
  EXPECT_EQ(out, -80.0f);
  // A refused read must leave the caller's variable untouched.
  out = 7.0f;
  EXPECT_FALSE(mixer.getFloat("master", out));
  EXPECT_EQ(out, 7.0f);

  // "volume" drives only the music group, so muting it leaves effects at about half gain.
  EXPECT_EQ(mixer.gain(MixerGroup::Music), 0.0f);
  EXPECT_NEAR(mixer.gain(MixerGroup::Sfx), 0.5f, 0.002f);
}

}  // namespace
}  // namespace engine
