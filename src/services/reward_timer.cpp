/*
 * Runs a countdown that onEnable refills, StartCountDown releases and update spends frame by
 * frame; at zero it declines the offer, restores time and pitch, and hides its own object.
 */
#include "services/reward_timer.h"

#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/ui/fill_bar.h"
#include "services/admob_manager.h"

namespace blobfall {

void RewardTimer::onEnable() {
  timer_ = waitingTime;
  sound_ = object().getComponent<engine::AudioSource>();
  if (timeBar) timeBar->setValue(1.0f, 1.0f);
  if (sound_ && !sound_->isPlaying()) sound_->play();
}

void RewardTimer::StartCountDown() {
  if (sound_) sound_->volume = 1.0f;
  startCounting_ = true;
}

float RewardTimer::pitch() const { return sound_ ? sound_->pitch : 1.0f; }

void RewardTimer::update() {
  if (!startCounting_) return;
  timer_ -= engine::Time::deltaTime();
  const float fraction = timer_ / waitingTime;
  // Added per frame: at 60 frames a second the last 2.5 of 5 seconds raise the pitch from 1.0 to
  // about 2.5.
  if (fraction < 0.5f && sound_) sound_->pitch += 0.01f;
  if (timeBar) timeBar->setValue(fraction, 1.0f);
  if (timer_ > 0.0f) return;
  if (adManager) adManager->DeclineAd();
  timer_ = waitingTime;
  if (sound_) sound_->pitch = 1.0f;
  // onEnable leaves this flag alone, so if it stayed set the next showing would count before
  // StartCountDown.
  startCounting_ = false;
  object().setActive(false);
}

}  // namespace blobfall
