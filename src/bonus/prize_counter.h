#pragma once
// What the bonus game needs of its prize display: shards add their prizes to it, and the
// claim control reads the amount it shows and waits until it has finished counting. The
// wallet's counting display implements it; the scene author joins the two.

#include "engine/core/component.h"

namespace blobfall {

class PrizeCounter : public engine::Component {
 public:
  /// Adds `newMoney` to the amount still to count.
  virtual void AddMoney(int newMoney) = 0;
  /// The amount shown so far; an amount still being counted is not included.
  virtual int GetMoney() const = 0;
  /// Whether some of what was added has still to be counted into the shown amount.
  virtual bool counting() const = 0;
};

}  // namespace blobfall
