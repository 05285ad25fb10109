// The SDL device opens its output late, after the first frame, plays silent when the
// output cannot be opened, and takes the default device when its output goes away.

#include "engine/audio/sdl_audio_device.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <stdlib.h>

#include <memory>

#include "engine/core/log.h"
#include "engine/store/temp_folder.h"

namespace engine {
namespace {

AudioClipPtr tone() {
  return AudioClip::fromLevels("tone", std::vector<float>(AudioClip::kSampleRate, 0.1f));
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

// SDL's disk driver writes the output to a file, so an unwritable file is an output that
// cannot open: a device unplugged with no other to take its place.
class AudioDeviceLossTest : public ::testing::Test {
 protected:
  // The output open, with music and an effect playing.
  void SetUp() override {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "disk");
    SDL_LogSetPriority(SDL_LOG_CATEGORY_AUDIO, SDL_NUM_LOG_PRIORITIES);  // its every open is "critical"
    useFile(folder.file("out.raw"));
    device->openOutput();
    ASSERT_TRUE(device->open());
    music = device->start(tone(), 1.0f, 1.0f, true, MixerGroup::Music);
    effect = device->start(tone(), 1.0f, 1.0f, false, MixerGroup::Sfx);
  }
  void TearDown() override {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, nullptr);
    SDL_LogResetPriorities();
    unsetenv("SDL_DISKAUDIOFILE");
  }
  static void useFile(const std::string& path) { setenv("SDL_DISKAUDIOFILE", path.c_str(), 1); }

  blobfall::testing::TempFolder folder;
  std::unique_ptr<SdlAudioDevice> device = std::make_unique<SdlAudioDevice>();
  int music = 0;
  int effect = 0;
};

TEST_F(AudioDeviceLossTest, ALostOutputIsReplacedByTheDefaultDeviceAndTheVoicesCarryOn) {
  LogCapture log;
  device->outputRemoved(device->outputId() + 1);
  EXPECT_TRUE(log.lines().empty()) << "another device going away is none of its business";
  device->outputRemoved(device->outputId());
  EXPECT_TRUE(device->open());
  EXPECT_TRUE(device->isPlaying(music));
  EXPECT_TRUE(device->isPlaying(effect));
  for (const LogLine& line : log.lines()) EXPECT_EQ(line.level, LogLevel::Info) << line.text;
}

TEST_F(AudioDeviceLossTest, WithNoDeviceLeftTheGamePlaysSilentWithOneWarningUntilOneAppears) {
  LogCapture log;
  useFile("/nonexistent-folder/out.raw");
  device->outputRemoved(device->outputId());
  EXPECT_FALSE(device->open());
  EXPECT_TRUE(device->isPlaying(music)) << "music goes on in silence";
  EXPECT_FALSE(device->isPlaying(effect)) << "no effect waits for a device that may never come";
  EXPECT_FALSE(device->isPlaying(device->start(tone(), 1.0f, 1.0f, false, MixerGroup::Sfx)));
  device->outputAdded();  // a device that does not open either
  device->keepOutput();
  int warnings = 0;
  for (const LogLine& line : log.lines()) warnings += line.level == LogLevel::Warning ? 1 : 0;
  EXPECT_EQ(warnings, 1);

  useFile(folder.file("out.raw"));
  device->outputAdded();
  EXPECT_TRUE(device->open());
  EXPECT_TRUE(device->isPlaying(music));
  EXPECT_TRUE(device->isPlaying(device->start(tone(), 1.0f, 1.0f, false, MixerGroup::Sfx)));
}

TEST_F(AudioDeviceLossTest, ADeviceGoneForGoodLeavesNothingOfTheSoundSystemBehind) {
  useFile("/nonexistent-folder/out.raw");
  device->outputRemoved(device->outputId());
  ASSERT_FALSE(device->open());
  device.reset();
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

}  // namespace
}  // namespace engine
