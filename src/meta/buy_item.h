#pragma once
// One cosmetic on sale or on offer: its buy control takes the price from the coin total and
// records the item as owned; the end screen's reward window grants it for free and puts it
// on at once. Uses the button and the audio source of its own object.

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class SceneObject;
}

namespace blobfall {

class SaveSystem;

class BuyItem : public engine::Component {
 public:
  std::string Item;
  int Price = 0;
  engine::Handle<engine::SceneObject> Banner;
  engine::Handle<engine::SceneObject> NotEnoughFundsWindow;
  bool BannerNeeded = true;

  /// The item's buy control: pays `Price` coins and records the item as owned, both or
  /// neither; an item already owned is not paid for again.
  void Purchase();
  /// The reward window's claim control: the item is owned and worn in slot `type`
  /// ("Hat", "Glasses" or "Mustache") without taking coins.
  void RewardItem(const std::string& type);

  void awake() override;

 private:
  /// False (with the log line) when no item name is set.
  bool announceAttempt() const;
  /// Greys out the buy control of an owned item and shows its banner.
  void markOwned(const SaveSystem& saves);
};

}  // namespace blobfall
