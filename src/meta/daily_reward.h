#pragma once
// The daily reward window's claim: a random 500 to 4,999 coins, shown in `mText` on the
// result window. It has no guard of its own (each call pays again); the screen disables
// its claim control after one claim.
//
// Flows out: the coins and "DailyClaimed" (the amount, for the window opened last), in one
// transaction, so a kill at any moment leaves both or neither.

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace blobfall {

class DailyReward : public engine::Component {
 public:
  static constexpr int kLeast = 500;
  static constexpr int kMost = 4999;

  /// Shows the amount won.
  engine::Handle<engine::Text> mText;
  /// The window that shows it.
  engine::Handle<engine::SceneObject> rewardWindow;

  /// The claim control. Returns the amount paid: 0, with nothing paid or shown, when the
  /// claim cannot be saved now (see coinsCanChange).
  int ClaimDaily();
};

}  // namespace blobfall
