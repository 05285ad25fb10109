#pragma once
// Launches a coin from the goal that took a blob and flies it in half a second to the
// collection point under the score; an arriving coin pays its points to the score keeper as
// pending points and is destroyed. Every coin keeps its own value and its own destination.

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/prefab.h"

namespace engine {
class AnimationClip;
struct AnimatorController;
class SceneObject;
}  // namespace engine

namespace blobfall {

class ScoreKeeper;

class CoinCreator : public engine::Component {
 public:
  static constexpr float kFlightSeconds = 0.5f;

  engine::Prefab coinTemplate;
  engine::Handle<engine::SceneObject> collectorObject;
  std::shared_ptr<const engine::AnimatorController> animController;
  engine::Handle<ScoreKeeper> scoreKeeper;
  /// The flight clip of the latest launch.
  std::shared_ptr<engine::AnimationClip> animationClip;
  /// Where and how much the latest launch flew; each coin keeps its own copy.
  float destinationX = 0.0f;
  float destinationY = 0.0f;
  int pointCount = 0;

  void CreateCoin(engine::Vec3 position, int point);
  /// Pays nothing more for the coins in flight and returns what they were worth (the level
  /// has ended and counts them at once); they still land for the eye.
  int settleCoinsInFlight();

  void update() override;

  int coinsInFlight() const;
  int coinsCredited() const { return coinsCredited_; }

 private:
  struct Coin {
    engine::Handle<engine::SceneObject> object;
    int value = 0;
    float destinationX = 0.0f;
    float destinationY = 0.0f;
    bool settled = false;
  };
  std::vector<Coin> coins_;
  int coinsCredited_ = 0;
};

}  // namespace blobfall
