#include "engine/audio/sdl_audio_device.h"

#include <SDL.h>

#include <string>

#include "engine/core/log.h"

namespace engine {
namespace {

/// Frames per callback: about 23 ms at 44.1 kHz, short enough for a grab to feel at once.
constexpr Uint16 kBlockFrames = 1024;

}  // namespace

void SdlAudioDevice::openOutput() {
  if (device_ != 0 || silent_) return;
  // A failed start is not undone: quitting the subsystem waits about a tenth of a second
  // for SDL's device-watching thread, and SDL_Quit tidies it at exit anyway.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::warning(std::string("audio: no audio subsystem, playing silent (") + SDL_GetError() + ")");
    return goSilent();
  }
  if (!openDefault()) {
    Log::warning(std::string("audio: cannot open the output device, playing silent (") + SDL_GetError() + ")");
    return goSilent();
  }
  opened_ = true;
  std::lock_guard lock(mutex_);
  waitingOneShots_.clear();
}

bool SdlAudioDevice::openDefault() {
  SDL_AudioSpec want{};
  want.freq = AudioClip::kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = kBlockFrames;
  want.callback = &SdlAudioDevice::callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts to whatever the hardware wants behind the callback.
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device == 0) return false;
  {
    std::lock_guard lock(mutex_);
    channels_ = have.channels;
    device_ = device;
    silent_ = false;
  }
  SDL_PauseAudioDevice(device_, paused_ ? 1 : 0);
  return true;
}

void SdlAudioDevice::outputRemoved(std::uint32_t device) {
  if (device == 0 || device != device_) return;
  Log::info("audio: the output device went away, opening the default one");
  SDL_CloseAudioDevice(device_);  // waits for a running callback to return
  device_ = 0;
  lost_ = true;
  reopen();
}

void SdlAudioDevice::outputAdded() {
  if (lost_) reopen();
}

void SdlAudioDevice::keepOutput() {
  if (lost_ && SDL_GetTicks64() >= retryAt_) reopen();
}

// While no device opens the game plays on silent; of the attempts of one outage only the first
// failure is worth a word.
void SdlAudioDevice::reopen() {
  if (openDefault()) {
    lost_ = false;
    warnedLost_ = false;
    Log::info("audio: playing through the default output device");
    return;
  }
  if (!warnedLost_)
    Log::warning(std::string("audio: no output device, playing silent until one appears (") + SDL_GetError() + ")");
  warnedLost_ = true;
  retryAt_ = SDL_GetTicks64() + kRetryMs;
  std::lock_guard lock(mutex_);
  silent_ = true;
  voices_.endOneShots();
}

void SdlAudioDevice::goSilent() {
  std::lock_guard lock(mutex_);
  silent_ = true;
  for (int voice : waitingOneShots_) voices_.stop(voice);
  waitingOneShots_.clear();
}

SdlAudioDevice::~SdlAudioDevice() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);  // waits for a running callback to return
  if (opened_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::callback(void* self, std::uint8_t* stream, int bytes) {
  auto& device = *static_cast<SdlAudioDevice*>(self);
  std::lock_guard lock(device.mutex_);
  const int frames = bytes / static_cast<int>(sizeof(float)) / device.channels_;
  device.voices_.render(reinterpret_cast<float*>(stream), frames, device.channels_, device.mixer());
}

int SdlAudioDevice::start(AudioClipPtr clip, float volume, float pitch, bool loop, MixerGroup group) {
  std::lock_guard lock(mutex_);
  const int voice = voices_.start(std::move(clip), volume, pitch, loop, group);
  if (voice == 0 || loop) return voice;
  // Nothing will ever play a silent device's one-shot to its end; one that waits for the
  // output ends with it if the output cannot be opened.
  if (silent_)
    voices_.stop(voice);
  else if (device_ == 0)
    waitingOneShots_.push_back(voice);
  return voice;
}

int SdlAudioDevice::startStream(Generator generator, MixerGroup group, float volume, float pitch) {
  std::lock_guard lock(mutex_);
  return voices_.startStream(std::move(generator), group, volume, pitch);
}

void SdlAudioDevice::stop(int voice) {
  std::lock_guard lock(mutex_);
  voices_.stop(voice);
}

bool SdlAudioDevice::isPlaying(int voice) const {
  std::lock_guard lock(mutex_);
  return voices_.isPlaying(voice);
}

void SdlAudioDevice::setVoiceVolume(int voice, float volume) {
  std::lock_guard lock(mutex_);
  voices_.setVolume(voice, volume);
}

void SdlAudioDevice::setVoicePitch(int voice, float pitch) {
  std::lock_guard lock(mutex_);
  voices_.setPitch(voice, pitch);
}

void SdlAudioDevice::pause(bool paused) {
  paused_ = paused;
  if (device_ != 0) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

}  // namespace engine
