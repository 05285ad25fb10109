#pragma once
// The one place at the top of the field where banners appear ("RUSH!", "Quota reached!",
// "2x!", "3x!!", the level's title), one at a time. The game shows a banner by activating its
// object as before; at the end of each frame the queue takes every banner that has just come
// on, hides it and shows the banners in the order they came, each for its own time. A banner
// the game keeps on (the quota's, shown every frame once reached) has its turn once, and
// again only after the game has let it go; one that the game turns off, or that hides itself
// (the multiplier's pop), ends its turn early. Runs on game time, so a frozen game holds it.

#include <deque>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class SceneObject;
}

namespace blobfall {

class BannerQueue : public engine::Component {
 public:
  /// A banner waiting longer than this is dropped: what it said is stale by then, seconds.
  static constexpr float kLongestWait = 3.0f;

  /// Lets the queue take care of `banner`, which then shows for at most `seconds` a turn.
  void add(engine::SceneObject& banner, float seconds);
  /// The banner on show now (empty when none).
  engine::Handle<engine::SceneObject> current() const;
  /// Banners waiting for their turn.
  std::size_t waiting() const { return waiting_.size(); }

  void lateUpdate() override;

 private:
  struct Banner {
    engine::Handle<engine::SceneObject> object;
    float seconds = 0.0f;
    bool waiting = false;
    /// Had its turn while the game still keeps it on.
    bool spent = false;
    float waited = 0.0f;
  };

  void takeRequests();
  void advanceTurn(float dt);
  void startNext();

  std::vector<Banner> banners_;
  std::deque<std::size_t> waiting_;
  std::optional<std::size_t> current_;
  float shown_ = 0.0f;
};

}  // namespace blobfall
