#pragma once
// The platform's pointer events turned into fingers: the mouse's left button is one finger,
// every touch another. SDL also reports each touch as a synthetic mouse event; those are
// dropped so a touch never counts twice. Escape (or a phone's back button) becomes the
// frame's `back` key. Window events and the app's own shortcuts stay with the app.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <utility>

#include "engine/core/math.h"
#include "engine/input/fingers.h"
#include "engine/input/key_events.h"

union SDL_Event;

namespace engine {

/// Feeds SDL mouse and touch events into a `Fingers` list and the back key into `KeyEvents`.
/// Main thread only; borrows both, which must outlive it.
class SdlInput {
 public:
  /// Maps window coordinates (as SDL reports mouse positions) to game viewport pixels.
  using ViewportMap = std::function<Vec2(Vec2 windowPixels)>;

  SdlInput(Fingers& fingers, KeyEvents& keys) : fingers_(&fingers), keys_(&keys) {}

  /// Sets the window-to-viewport mapping (letterbox offset and scale); identity by default.
  void setViewportMap(ViewportMap map) { viewportMap_ = std::move(map); }
  /// The window's size in window coordinates; touch positions arrive normalised to it.
  void setWindowSize(Vec2 size) { windowSize_ = size; }

  /// Handles a pointer event or the back key; returns false for every other event, which the
  /// caller keeps.
  bool handle(const SDL_Event& event);

 private:
  Vec2 toViewport(Vec2 window) const { return viewportMap_ ? viewportMap_(window) : window; }
  /// The finger id of a platform touch; `allocate` gives a new touch the lowest free id.
  std::optional<int> touchFingerId(std::int64_t touch, std::int64_t finger, bool allocate);

  Fingers* fingers_ = nullptr;
  KeyEvents* keys_ = nullptr;
  ViewportMap viewportMap_;
  Vec2 windowSize_{540.0f, 960.0f};
  std::map<std::pair<std::int64_t, std::int64_t>, int> touchIds_;
};

}  // namespace engine
