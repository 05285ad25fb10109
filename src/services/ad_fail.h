#pragma once
// The window that says an ad could not be shown. Like every window that stops the game it
// holds a freeze of its own while it is up (`Open`), so closing it (`DestroySelf`) never
// starts a game that the pause menu or a power intro still holds.

#include "meta/reward_window.h"

namespace blobfall {

class AdFail : public RewardWindow {};

}  // namespace blobfall
