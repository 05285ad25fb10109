/*
 * Renders voices into plain float buffers and checks the samples one by one, with no audio device
 * involved. Clips of constant level make the expected output a simple product of clip level, voice
 * volume and mixer gain. The tests cover pitch, group volumes, clamping, loops, streams and what
 * gives way when every voice is taken.
 */
#include "engine/audio/voice_mixer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace engine {
namespace {

AudioClipPtr constant(float value, std::size_t samples) {
  return AudioClip::fromLevels("constant", std::vector<float>(samples, value));
}

/// Renders `frames` mono frames.
std::vector<float> render(VoiceMixer& voices, const AudioMixer& mixer, int frames) {
  // Filled with a value far out of range, so a frame the mixer leaves unwritten shows up in the
  // checks.
  std::vector<float> out(static_cast<std::size_t>(frames), 99.0f);
  voices.render(out.data(), frames, 1, mixer);
  return out;
}

TEST(VoiceMixer, AOneShotEndsAfterItsSamplesScaledByPitch) {
  AudioMixer mixer;
  for (const float pitch : {1.0f, 2.0f, 0.5f}) {
    SCOPED_TRACE(pitch);
    VoiceMixer voices;
    const int id = voices.start(constant(0.5f, 100), 1.0f, pitch, false, MixerGroup::Sfx);
    ASSERT_GT(id, 0);
    // 100 samples last 100, 50 and 200 frames at these pitches. At pitch 0.5 the last frame, 199,
    // reads position 99.5, past the last sample, and must still give 0.5.
    const int expected = static_cast<int>(100 / pitch);
    const std::vector<float> out = render(voices, mixer, 400);
    EXPECT_EQ(out[expected - 1], 0.5f);
    EXPECT_EQ(out[expected], 0.0f);
    EXPECT_FALSE(voices.isPlaying(id));
    EXPECT_EQ(voices.voiceCount(), 0);
  }
}

TEST(VoiceMixer, PitchResamplesByLinearInterpolation) {
  VoiceMixer voices;
  voices.start(AudioClip::fromLevels("ramp", {0.0f, 0.25f, 0.5f, 0.75f}), 1.0f, 0.5f, false, MixerGroup::Sfx);
  const std::vector<float> out = render(voices, AudioMixer{}, 6);
  const float expected[] = {0.0f, 0.125f, 0.25f, 0.375f, 0.5f, 0.625f};
  // At pitch 0.5 frame 5 reads position 2.5, halfway between 0.5 and 0.75, which gives 0.625.
  for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(out[i], expected[i]) << i;
}

TEST(VoiceMixer, GroupsFollowTheMixerAndTheSumIsClamped) {
  AudioMixer mixer;
  mixer.setFloat("sfx", -80.0f);
  mixer.setFloat("volume", -6.0f);
  VoiceMixer voices;
  voices.start(constant(0.8f, 1000), 1.0f, 1.0f, false, MixerGroup::Sfx);
  voices.start(constant(0.8f, 1000), 0.5f, 1.0f, false, MixerGroup::Music);
  // At -80 dB the effect adds next to nothing. The music is 0.8 at half volume, and -6 dB overall
  // is a factor of 10^(-6/20) = 0.501187.
  EXPECT_NEAR(render(voices, mixer, 10)[5], 0.8f * 0.5f * 0.501187f, 1e-5f);

  mixer.setFloat("sfx", 0.0f);
  voices.start(constant(0.9f, 1000), 1.0f, 1.0f, false, MixerGroup::Sfx);
  // The first effect is still playing and is audible again: (0.4 + 0.8 + 0.9) * 0.501187 is about
  // 1.05, which is clamped to 1.
  EXPECT_EQ(render(voices, mixer, 10)[5], 1.0f);
}

TEST(VoiceMixer, LoopsAndStreamsPlayUntilStopped) {
  VoiceMixer voices;
  const int loop = voices.start(constant(0.25f, 7), 1.0f, 1.3f, true, MixerGroup::Music);
  int pulled = 0;
  const int stream = voices.startStream(
      [&pulled](float* out, int frames) {
        for (int i = 0; i < frames; ++i) out[i] = 0.5f;
        pulled += frames;
      },
      MixerGroup::Music, 1.0f, 1.5f);
  const std::vector<float> out = render(voices, AudioMixer{}, 3000);
  EXPECT_EQ(out.back(), 0.75f);
  EXPECT_TRUE(voices.isPlaying(loop));
  EXPECT_TRUE(voices.isPlaying(stream));
  EXPECT_GE(pulled, 4500);  // 1.5 source samples per output frame
  // The stream is pulled in blocks, so it may have been asked for somewhat more than the frames
  // used.
  EXPECT_LE(pulled, 4500 + 1024);

  voices.stop(loop);
  voices.stop(stream);
  EXPECT_EQ(voices.voiceCount(), 0);
  EXPECT_EQ(render(voices, AudioMixer{}, 4)[0], 0.0f);
}

TEST(VoiceMixer, AFullMixerDropsItsOldestOneShot) {
  VoiceMixer voices;
  const int first = voices.start(constant(0.1f, 100), 1.0f, 1.0f, false, MixerGroup::Sfx);
  // Loops take all the other places, which leaves the first voice as the only one-shot that can be
  // dropped.
  for (int i = 1; i < VoiceMixer::kMaxVoices; ++i) voices.start(constant(0.1f, 100), 1.0f, 1.0f, true, MixerGroup::Sfx);
  const int extra = voices.start(constant(0.1f, 100), 1.0f, 1.0f, false, MixerGroup::Sfx);
  EXPECT_FALSE(voices.isPlaying(first));
  EXPECT_TRUE(voices.isPlaying(extra));
  EXPECT_EQ(voices.voiceCount(), VoiceMixer::kMaxVoices);
  EXPECT_EQ(voices.start(nullptr, 1.0f, 1.0f, false, MixerGroup::Sfx), 0);
}

}  // namespace
}  // namespace engine
