#pragma once
// What the flow bot does for the player's coins and cosmetics. The bot knows the screens
// only by the names of their buttons; whether a mission is done or a cosmetic affordable is
// the economy's to judge, so the run hands the bot the errands that read it (`MenuErrands`).

namespace engine {
class Button;
class Scene;
}  // namespace engine

namespace blobfall {

/// One look at the menu's economy: a control to press, or a reason to stay a while.
struct FlowErrand {
  engine::Button* button = nullptr;
  /// Nothing to press yet, but the menu is not done with the player (the day's date is
  /// still on its way): the menu's play control waits.
  bool hold = false;
};

class FlowErrands {
 public:
  virtual ~FlowErrands() = default;
  /// Whether the menu has something for the player now: a finished mission to claim or a
  /// cosmetic to buy. Asked as a level comes up, before it is played.
  virtual bool menuCalls(engine::Scene& level) = 0;
  /// At the menu: the next control, whether to hold, or nothing left to do.
  virtual FlowErrand next(engine::Scene& menu) = 0;
  /// The bot is pressing `button`, which `next` asked for.
  virtual void pressing(engine::Button& button) = 0;
};

}  // namespace blobfall
