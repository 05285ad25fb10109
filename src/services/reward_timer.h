#pragma once
// The continue offer's countdown: five seconds of game time from `StartCountDown` (the offer
// window's animation calls it), shown on a fill bar, with the countdown sound rising in pitch
// through the second half; when it runs out the offer is declined and the window closes. A
// window hidden while counting (a continue was granted) counts again from full as soon as it
// is shown, at the pitch it had reached.

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class AudioSource;
class FillBar;
}  // namespace engine

namespace blobfall {

class AdmobManager;

class RewardTimer : public engine::Component {
 public:
  engine::Handle<AdmobManager> adManager;
  engine::Handle<engine::FillBar> timeBar;
  float waitingTime = 5.0f;

  void StartCountDown();

  void onEnable() override;
  void update() override;

  // Read by tests.
  bool startCounting() const { return startCounting_; }
  float timer() const { return timer_; }
  float pitch() const;

 private:
  bool startCounting_ = false;
  float timer_ = 5.0f;
  engine::Handle<engine::AudioSource> sound_;
};

}  // namespace blobfall
