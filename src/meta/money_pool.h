#pragma once
// The bonus game's prize display: amounts added to it are counted into the shown sum a step
// per frame, big steps while much is left and single coins at the end, so the last digits
// visibly tick. Only what is already shown counts as the prize.

#include "bonus/prize_counter.h"
#include "engine/core/handle.h"

namespace engine {
class Text;
}

namespace blobfall {

class MoneyPool : public PrizeCounter {
 public:
  engine::Handle<engine::Text> moneyText;

  /// Adds `newMoney` to the amount still to count.
  void AddMoney(int newMoney) override { moneyToAdd += newMoney; }
  /// The amount shown so far.
  int GetMoney() const override { return money; }
  bool counting() const override { return moneyToAdd != 0; }
  /// The whole prize: what is shown and what is still to count.
  int total() const { return money + moneyToAdd; }

  void update() override;

 private:
  int money = 0;
  int moneyToAdd = 0;
};

}  // namespace blobfall
