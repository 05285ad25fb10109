#include "engine/input/sdl_input.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

std::optional<int> SdlInput::touchFingerId(std::int64_t touch, std::int64_t finger, bool allocate) {
  const auto key = std::make_pair(touch, finger);
  if (auto it = touchIds_.find(key); it != touchIds_.end()) return it->second;
  if (!allocate) return std::nullopt;
  // Small ids, and never one the fingers list still holds: a touch lifted this frame keeps
  // its id until the frame is over, so its lift is not overwritten by a new touch.
  const auto inUse = [this](int id) {
    return fingers_->find(id) != nullptr ||
           std::any_of(touchIds_.begin(), touchIds_.end(), [id](const auto& e) { return e.second == id; });
  };
  int id = 0;
  while (inUse(id)) ++id;
  touchIds_[key] = id;
  return id;
}

bool SdlInput::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const SDL_MouseButtonEvent& b = event.button;
      if (b.which == SDL_TOUCH_MOUSEID) return true;  // the same touch arrives as a finger event
      if (b.button != SDL_BUTTON_LEFT) return false;
      const Vec2 at = toViewport({static_cast<float>(b.x), static_cast<float>(b.y)});
      if (event.type == SDL_MOUSEBUTTONDOWN)
        fingers_->press(Fingers::kMouseId, at);
      else
        fingers_->release(Fingers::kMouseId);
      return true;
    }
    case SDL_MOUSEMOTION: {
      const SDL_MouseMotionEvent& m = event.motion;
      if (m.which == SDL_TOUCH_MOUSEID) return true;
      fingers_->move(Fingers::kMouseId, toViewport({static_cast<float>(m.x), static_cast<float>(m.y)}));
      return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const SDL_TouchFingerEvent& t = event.tfinger;
      const Vec2 at = toViewport({t.x * windowSize_.x, t.y * windowSize_.y});
      const std::optional<int> known = touchFingerId(t.touchId, t.fingerId, event.type == SDL_FINGERDOWN);
      if (!known) return true;  // motion or lift of a touch that began before we listened
      const int id = *known;
      if (event.type == SDL_FINGERDOWN) {
        fingers_->press(id, at);
      } else if (event.type == SDL_FINGERMOTION) {
        fingers_->move(id, at);
      } else {
        fingers_->move(id, at);
        fingers_->release(id);
        touchIds_.erase({t.touchId, t.fingerId});
      }
      return true;
    }
    case SDL_KEYDOWN: {
      const SDL_Keycode key = event.key.keysym.sym;
      if (key != SDLK_ESCAPE && key != SDLK_AC_BACK) return false;
      // A held key repeats; only the press counts.
      if (!event.key.repeat) keys_->back = true;
      return true;
    }
    default:
      return false;
  }
}

}  // namespace engine
