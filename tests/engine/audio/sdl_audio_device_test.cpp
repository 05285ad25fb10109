// The SDL device opens its output late, after the first frame, and plays silent when the
// output cannot be opened.

#include "engine/audio/sdl_audio_device.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <memory>

namespace engine {
namespace {

// A full second of sound, long enough that a one-shot cannot run out between opening the output
// and the checks that follow.
AudioClipPtr tone() {
  auto clip = std::make_shared<AudioClip>();
  clip->samples.assign(AudioClip::kSampleRate, 0.1f);
  return clip;
}

class SdlAudioDeviceTest : public ::testing::TestWithParam<const char*> {
 protected:
  // SDL reads this hint when its audio starts, so it is set before a device exists. Clearing it
  // afterwards keeps the choice from leaking into other tests.
  void SetUp() override { SDL_SetHint(SDL_HINT_AUDIODRIVER, GetParam()); }
  void TearDown() override { SDL_SetHint(SDL_HINT_AUDIODRIVER, nullptr); }
};

TEST_P(SdlAudioDeviceTest, VoicesWaitForTheOutputAndEndWithItWhenItCannotOpen) {
  // SDL's "dummy" driver opens without sound hardware; the other name matches no driver, so
  // opening fails.
  const bool opens = std::string(GetParam()) == "dummy";
  auto device = std::make_unique<SdlAudioDevice>();
  const int waiting = device->start(tone(), 1.0f, 1.0f, false, MixerGroup::Sfx);
  const int music = device->start(tone(), 1.0f, 1.0f, true, MixerGroup::Music);
  EXPECT_TRUE(device->isPlaying(waiting)) << "a one-shot before the output is opened waits for it";
  device->openOutput();
  EXPECT_EQ(device->open(), opens);
  // The looping voice outlives a failed opening, while the waiting one-shot is ended so that
  // nobody waits for it forever.
  EXPECT_TRUE(device->isPlaying(music));
  EXPECT_EQ(device->isPlaying(waiting), opens);
  const int later = device->start(tone(), 1.0f, 1.0f, false, MixerGroup::Sfx);
  EXPECT_GT(later, 0);
  EXPECT_EQ(device->isPlaying(later), opens) << "a silent device's one-shot is over at once";
  // The device is destroyed first because its destructor has to shut SDL audio down before the
  // check.
  device.reset();
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "nothing of the sound system is left behind";
}

INSTANTIATE_TEST_SUITE_P(Drivers, SdlAudioDeviceTest, ::testing::Values("dummy", "no-such-driver"));

}  // namespace
}  // namespace engine
