#pragma once
// The fingers on the screen: mouse and touch merged into one list. Positions are pixels of
// the game's viewport (letterbox removed), origin top left, y down. The app feeds platform
// events in; tests call press/move/release directly.

#include <functional>
#include <vector>

#include "engine/core/math.h"

namespace engine {

/// One finger (or the mouse's left button while held).
struct Finger {
  /// Stable while the finger is held; `Fingers::kMouseId` for the mouse.
  int id = 0;
  /// Where it is now, viewport pixels.
  Vec2 screenPosition{};
  /// Where it was when the previous frame began.
  Vec2 lastScreenPosition{};
  /// Where it touched down.
  Vec2 startScreenPosition{};
  /// Whether the touch began over a user-interface element.
  bool startedOverGui = false;
  /// Went down during the current frame.
  bool down = false;
  /// Lifted during the current frame (it is gone from the list next frame).
  bool up = false;
  /// Movement since the previous frame began, in pixels.
  Vec2 screenDelta() const { return screenPosition - lastScreenPosition; }
};

/// Every finger on the screen this frame. Main thread only; the platform layer feeds it
/// between `beginFrame` calls.
class Fingers {
 public:
  /// The mouse counts as this finger id.
  static constexpr int kMouseId = -1;

  /// Starts a frame: lifted fingers leave, others remember their position as last.
  void beginFrame();
  /// A finger touched down at `screen` pixels; it is flagged `down` for this frame and
  /// remembers whether it began over the user interface.
  void press(int id, Vec2 screen);
  /// A held finger moved to `screen` pixels (unknown or lifted fingers are ignored).
  void move(int id, Vec2 screen);
  /// A finger lifted: flagged `up` for the rest of this frame, gone after the next `beginFrame`.
  void release(int id);
  /// Lifts every finger (focus loss).
  void releaseAll();

  /// Fingers touching now, including those lifted this frame (flagged `up`).
  const std::vector<Finger>& all() const { return fingers_; }
  /// Fingers that count: held (not lifted), optionally leaving out those begun over the UI.
  std::vector<const Finger*> active(bool ignoreStartedOverGui) const;
  /// Average screen movement since the previous frame of `fingers` ((0, 0) for none).
  static Vec2 averageScreenDelta(const std::vector<const Finger*>& fingers);
  /// Average screen position of `fingers`, pixels ((0, 0) for none).
  static Vec2 averageScreenPosition(const std::vector<const Finger*>& fingers);
  /// The finger with this id (lifted ones included until the next frame), or nullptr.
  const Finger* find(int id) const;

  /// Tells whether a screen point lies over the user interface (set by the canvas).
  void setGuiHitTest(std::function<bool(Vec2)> test) { guiHitTest_ = std::move(test); }
  /// Whether `screen` pixels lie over the user interface (false without a hit test).
  bool overGui(Vec2 screen) const { return guiHitTest_ && guiHitTest_(screen); }

 private:
  Finger* findMutable(int id);
  std::vector<Finger> fingers_;
  std::function<bool(Vec2)> guiHitTest_;
};

}  // namespace engine
