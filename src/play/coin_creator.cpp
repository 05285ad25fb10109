/*
 * Gives each launched coin its own flight clip and an entry in coins_, then watches for its
 * landing. A coin's value is counted once, either by update on arrival or by settleCoinsInFlight
 * beforehand, and the settled flag keeps the two apart.
 */
#include "play/coin_creator.h"

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/core/scene.h"
#include "play/score_keeper.h"

namespace blobfall {

void CoinCreator::CreateCoin(engine::Vec3 position, int point) {
  pointCount = point;
  // Without a collector the coin flies to the destination set last, at first 0, 0.
  if (collectorObject) {
    const engine::Vec3 destination = collectorObject->position();
    destinationX = destination.x;
    destinationY = destination.y;
  }
  engine::SceneObject& coin = scene().instantiate(coinTemplate, position);
  auto& animator = coin.addComponent<engine::Animator>();
  if (animController) animator.setController(animController);
  auto& player = coin.addComponent<engine::ClipPlayer>();

  animationClip = std::make_shared<engine::AnimationClip>();
  animationClip->name = "test";
  animationClip->setCurve("", engine::AnimProperty::LocalPositionX,
                          engine::AnimationCurve::linear(0.0f, position.x, kFlightSeconds, destinationX));
  animationClip->setCurve("", engine::AnimProperty::LocalPositionY,
                          engine::AnimationCurve::linear(0.0f, position.y, kFlightSeconds, destinationY));
  player.addClip(animationClip, "test");
  player.play("test");

  coins_.push_back({coin, point, destinationX, destinationY, false});
}

// Coins worth 5 and 10 return 15; a second call returns 0, as both are settled by then.
int CoinCreator::settleCoinsInFlight() {
  int total = 0;
  for (Coin& coin : coins_) {
    if (coin.settled) continue;
    coin.settled = true;
    total += coin.value;
    ++coinsCredited_;
  }
  return total;
}

void CoinCreator::update() {
  std::erase_if(coins_, [this](Coin& coin) {
    engine::SceneObject* object = coin.object.get();
    // A coin whose object has gone is dropped without paying.
    if (!object) return true;
    const engine::Vec3 p = object->position();
    // An exact comparison: the coin has landed only when both coordinates equal the end values
    // given to its curves.
    if (p.x != coin.destinationX || p.y != coin.destinationY) return false;
    if (!coin.settled && scoreKeeper) {
      scoreKeeper->addPoint2(coin.value);
      ++coinsCredited_;
    }
    scene().destroy(*object);
    return true;
  });
}

int CoinCreator::coinsInFlight() const {
  int n = 0;
  for (const Coin& coin : coins_) n += coin.object && !coin.settled ? 1 : 0;
  return n;
}

}  // namespace blobfall
