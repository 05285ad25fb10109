/*
 * Moves the waiting amount into the shown sum, one step per update.
 */
#include "meta/money_pool.h"

#include <string>

#include "engine/ui/text.h"

namespace blobfall {
namespace {

// A step is at most what is left, so counting ends exactly at 0: 5 goes as 2, 1, 1, 1.
int stepFor(int left) {
  if (left > 449) return 225;
  if (left >= 110) return 55;
  if (left >= 26) return 13;
  if (left >= 4) return 2;
  if (left >= 1) return 1;
  return 0;
}

}  // namespace

void MoneyPool::update() {
  if (moneyToAdd == 0) return;
  const int step = stepFor(moneyToAdd);
  money += step;
  if (moneyText) moneyText->setText(std::to_string(money));
  moneyToAdd -= step;
}

}  // namespace blobfall
