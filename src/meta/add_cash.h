#pragma once
// The cash control: grants coins and opens every level up to the last hand-made one by
// appending unlocked records to the saved level list (existing records stay as they are).

#include "engine/core/component.h"

namespace blobfall {

class AddCash : public engine::Component {
 public:
  /// The last level whose record `addCash` makes sure of.
  static constexpr int kLastLevel = 19;

  /// Adds `cash` to the coin total, then records levels 1 to 19 as unlocked where the list
  /// has no record yet.
  void addCash(int cash);
};

}  // namespace blobfall
