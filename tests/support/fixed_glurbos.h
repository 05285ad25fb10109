#pragma once
// Bonus collectibles whose count the test sets; a delivery places none.

#include "play/collectible_creator.h"

namespace testing_support {

class FixedGlurbos : public blobfall::CollectibleCreator {
 public:
  void SpawnGlurbo() override {}
  int GetGlurbos() const override { return count; }

  int count = 0;
};

}  // namespace testing_support
