#pragma once
// A shown ad of the local network, as the game draws it: a full-screen card that holds the
// game still (a freeze of its own) and tells the scene the app is paused while it is up, as
// a phone does when an ad takes the screen. It counts down the ad's length in real time; its
// close control appears when the count ends, and a rewarded video closed then counts as
// watched to the end. The skip control closes a rewarded video early, without its reward.
// A card that goes with its scene closes its ad unwatched.

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/time.h"
#include "engine/platform/local_ad_network.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace blobfall {

class AdCard : public engine::Component {
 public:
  engine::Handle<engine::Text> countdown;
  engine::Handle<engine::SceneObject> closeControl;
  engine::Handle<engine::SceneObject> skipControl;

  /// Takes the ad and shows the card: the game stops and the scene hears of the pause.
  void Open(engine::AdShow shown);
  /// The close control: watched to the end once the count has run out.
  void Close();
  /// The skip control: closes without the reward.
  void Skip();

  void update() override;
  void onDestroy() override;

 private:
  void finish(bool watchedToEnd);
  void showCount();

  engine::AdShow shown_;
  float secondsLeft_ = 0.0f;
  bool open_ = false;
  engine::Freeze freeze_;
};

}  // namespace blobfall
