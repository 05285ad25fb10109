#pragma once
// A state behaviour on the coin's animator that only reports its state's entry and exit.

#include "engine/anim/animator.h"

namespace blobfall {

class CoinEnd : public engine::StateBehaviour {
 public:
  void onStateEnter() override;
  void onStateExit() override;
};

}  // namespace blobfall
