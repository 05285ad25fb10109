#pragma once
// The flow bot: plays a run of levels through the screens a player sees. The app adds one to
// every scene of such a run. It presses buttons by the names of their objects, through a
// finger of its own, as a player would: the tutorial's "got it", the menu's play control, the
// rating window's "later", the reward window's claim (or its close), and, once the level has
// ended and its end screen has had time for its timeline, the next-level control after a win
// or restart after a loss. When the level left glurbos, it first plays the bonus game: opens
// it, breaks a shard per glurbo, claims the prize and closes the game if the claim left it
// open. Blobs are the demo bot's to drag. At the menu it runs the
// player's errands (the day's gift, finished missions, a cosmetic to buy and wear) through
// `FlowErrands`, and when a level comes up while the menu has something for the player, it
// pauses the level and goes to the menu first, as a player would. What the run has done is
// kept in a `FlowRecord` that outlives the scenes; the bot and its errands only count into it.

#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "bots/button_press.h"
#include "bots/flow_errands.h"
#include "engine/core/component.h"
#include "engine/input/input_feeder.h"

namespace engine {
class Button;
}

namespace blobfall {

/// What a run of levels has done so far; kept by the app across scene loads.
struct FlowRecord {
  /// Levels to play; the run is over once the scene after the last one's end screen is up.
  int levelsToPlay = 1;
  int levelsPlayed = 0;
  int levelsWon = 0;
  int missionsClaimed = 0;
  int dailyClaimed = 0;
  /// Continues granted, all levels together.
  int continues = 0;
  /// Glurbos the levels' blobs picked up.
  int glurbosCollected = 0;
  /// `levelsPlayed` when the menu was last up: a level is left for the menu at most once
  /// per level played, so a menu that cannot do what it promised never holds the run.
  int menuSeenAt = -1;
  /// The last level's end-screen control was pressed: the next scene ends the run.
  bool leaving = false;
  /// The scene after the last level is the active one: the run is over.
  bool finished = false;
};

class FlowBot : public engine::Component, public engine::InputFeeder {
 public:
  static constexpr int kFingerId = 4343;
  /// A button is pressed once it has been pressable this long, real seconds: screens that
  /// pop in get the moment a player's eye needs.
  static constexpr float kSettleSeconds = 0.5f;
  /// The end screen's own controls wait this long after they show, real seconds: its
  /// timeline lights the stars, counts the score up and may open the reward and rating
  /// windows (about four seconds in).
  static constexpr float kEndScreenSeconds = 6.0f;
  /// After a window on the end screen has gone, its controls wait this long too, real
  /// seconds, in case another window follows.
  static constexpr float kQuietSeconds = 1.5f;
  /// Real seconds between one press and the next look for a button.
  static constexpr float kPressGap = 0.3f;
  /// A level in which no blob has come or gone for this long, seconds of game time, has
  /// stalled (blobs piled where the demo bot finds no way out): the bot restarts it from the
  /// pause menu, as a player would, and the level is not counted.
  static constexpr float kStallSeconds = 90.0f;

  /// Borrowed; must outlive the bot. Set before the bot wakes.
  FlowRecord* record = nullptr;
  /// Borrowed, may be null (no errands: the menu is only passed through).
  FlowErrands* errands = nullptr;

  void awake() override;
  ~FlowBot() override;
  void onDisable() override;
  void feed(engine::Fingers& fingers) override;

 private:
  /// Counts the level once, when the scene's spawner reports its end.
  void watchLevel();
  /// Advances every watched button's time of being pressable by this frame's real time.
  void watchButtons(float dt);
  /// At the menu: looks at the errand asked for now and how long it has been asked for.
  void watchErrand(float dt);
  /// In a level: decides once, as it comes up, whether to leave it for the menu.
  void watchMenuCall();
  /// In a level: notes whether blobs still come and go, and decides on a restart if not.
  void watchStall();
  /// The button to press now, or nullptr; `endControl` tells whether it ends the level.
  engine::Button* choose(bool& endControl);
  engine::Button* settled(const std::string& name, float seconds);
  /// The pause menu's way to one of its controls (`way`: that control, then the pause
  /// button), a step at a time.
  engine::Button* throughPause(const std::array<const char*, 2>& way);
  /// The names of the bonus game's controls in this scene, shards included.
  std::vector<std::string> bonusButtons() const;
  /// The bonus game's next control, or nullptr; sets `open` while the game is up.
  engine::Button* bonusStep(bool& open);

  ButtonPress press_{kFingerId};
  std::map<std::string, float> pressableFor_;
  float sincePress_ = kPressGap;
  float quietFor_ = 0.0f;  // real seconds since a window's button was last pressable
  bool counted_ = false;
  bool won_ = false;
  bool inLevel_ = false;
  bool askedMenu_ = false;
  bool leaveForMenu_ = false;
  bool restart_ = false;
  float stalledFor_ = 0.0f;  // seconds of game time since a blob last came or went
  std::pair<int, int> traffic_{-1, -1};  // blobs dropped and in play when last looked
  FlowErrand errand_;
  float errandFor_ = 0.0f;  // real seconds the same errand button has been asked for
  bool claimed_ = false;
  float bonusIdle_ = 0.0f;  // real seconds of running game with the bonus game up and nothing pressed in it
};

}  // namespace blobfall
