/*
 * Checks the null audio device first, then AudioSource, the component that plays clips and streams
 * through the device of its scene. The null device makes no sound but keeps voice ids, so a test
 * can ask what is still playing. AudioSource is tried in a scene without a device and in one with
 * a recording device, which shows the calls that reach it. Play counts belong to the source and
 * start counts to the device, so the two can differ.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/music_loop.h"
#include "engine/audio/null_audio_device.h"
#include "engine/audio/synth.h"
#include "engine/core/scene.h"

namespace engine {
namespace {

TEST(NullAudioDevice, OneShotsEndAtOnceLoopsAndStreamsPlayUntilStopped) {
  NullAudioDevice device;
  const AudioClipPtr clip = Synth::build(Synth::tick());
  const int shot = device.start(clip, 1.0f, 1.0f, false, MixerGroup::Sfx);
  const int loop = device.start(clip, 1.0f, 1.0f, true, MixerGroup::Sfx);
  const int stream = device.startStream([](float*, int) {}, MixerGroup::Music);
  EXPECT_GT(shot, 0);
  EXPECT_FALSE(device.isPlaying(shot));
  EXPECT_TRUE(device.isPlaying(loop));
  EXPECT_TRUE(device.isPlaying(stream));
  device.stop(loop);
  device.stop(stream);
  EXPECT_FALSE(device.isPlaying(loop));
  EXPECT_FALSE(device.isPlaying(stream));
  EXPECT_EQ(device.start(nullptr, 1.0f, 1.0f, true, MixerGroup::Sfx), 0);
  // The shot, the loop and the stream count; the start without a clip, refused with id 0, does
  // not.
  EXPECT_EQ(device.startCount(), 3);
}

// Records what reaches the device.
class RecordingDevice : public NullAudioDevice {
 public:
  void stop(int voice) override {
    stopped.push_back(voice);
    NullAudioDevice::stop(voice);
  }
  // Volume and pitch changes are only noted, while stop above also passes to the base class so
  // that isPlaying stays right.
  void setVoiceVolume(int /*voice*/, float volume) override { volumes.push_back(volume); }
  void setVoicePitch(int /*voice*/, float pitch) override { pitches.push_back(pitch); }
  std::vector<int> stopped;
  std::vector<float> volumes;
  std::vector<float> pitches;
};

TEST(AudioSource, CountsPlaysWithoutADevice) {
  Scene scene;
  AudioSource& source = scene.createObject("o").addComponent<AudioSource>();
  source.clip = Synth::build(Synth::grab());
  source.loop = true;
  source.play();
  source.play();
  EXPECT_EQ(source.playCount(), 2);
  EXPECT_FALSE(source.isPlaying());
  source.stop();
}

class AudioSourceTest : public ::testing::Test {
 protected:
  RecordingDevice device;
  // Holds the device's address, so it is declared after the device: members are destroyed in
  // reverse order and the scene goes first.
  Scene scene{SceneContext{nullptr, &device}};
  AudioSource& source = scene.createObject("o").addComponent<AudioSource>();
};

TEST_F(AudioSourceTest, PlaysThroughTheSceneDeviceAndStopsWhenHidden) {
  source.clip = Synth::build(Synth::coin());
  source.play();
  EXPECT_FALSE(source.isPlaying());  // a one-shot on the null device is over at once

  source.loop = true;
  source.play();
  EXPECT_TRUE(source.isPlaying());
  EXPECT_EQ(source.playCount(), 2);

  source.object().setActive(false);
  EXPECT_FALSE(source.isPlaying());
  source.play();  // hidden: counted, silent
  EXPECT_EQ(source.playCount(), 3);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(device.startCount(), 2);
}

TEST_F(AudioSourceTest, VolumeAndPitchChangesReachThePlayingVoice) {
  source.clip = Synth::build(Synth::tick());
  source.loop = true;
  source.play();
  scene.runStart();
  scene.runLateUpdate();
  EXPECT_TRUE(device.volumes.empty());

  source.pitch = 1.01f;
  source.volume = 0.0f;
  // The first late update sends the changed values and the second sends nothing, so each list ends
  // with one entry.
  scene.runLateUpdate();
  scene.runLateUpdate();
  EXPECT_EQ(device.volumes, std::vector<float>{0.0f});
  EXPECT_EQ(device.pitches, std::vector<float>{1.01f});
}

TEST_F(AudioSourceTest, StreamsMusicFromItsStartAndStopStopsOneShotsToo) {
  source.stream = std::make_shared<MusicLoop>(MusicStyle{});
  source.group = MixerGroup::Music;
  source.play();
  EXPECT_TRUE(source.isPlaying());
  source.playOneShot(Synth::build(Synth::whoosh()));
  source.stop();
  EXPECT_FALSE(source.isPlaying());
  // One stop is for the stream and one for the one-shot, although the null device had already
  // ended the latter.
  EXPECT_EQ(device.stopped.size(), 2u);
}

}  // namespace
}  // namespace engine
