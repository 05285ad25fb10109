#pragma once
// The game's window on a desktop: turns the platform's events into fingers, the back key,
// pause and resume, and tells the sound output of output devices that come and go; F11 and Alt+Enter switch borderless fullscreen; keeps the viewport and
// the pointer mapping in step with the window's size; asks for a whole redraw when the
// window is exposed or resized; paces frames to the target frame rate, asleep in between,
// and shows each at the same moment after its start (PresentPacer);
// and times frames so the first one after a pause or a stall is short (no burst of
// catch-up physics).

#include <cstdint>

#include "app/command_line.h"
#include "app/present_pacer.h"
#include "engine/input/sdl_input.h"

struct SDL_Window;
struct SDL_KeyboardEvent;

namespace engine {
class Engine;
class SdlAudioDevice;
class SdlRenderBackend;
}  // namespace engine

namespace blobfall {

class DesktopWindow {
 public:
  /// The first frame after a pause counts as this much real time, seconds.
  static constexpr float kResumeDt = 1.0f / 60.0f;
  /// Longest real time one frame counts for, seconds (a stall is cut to this).
  static constexpr float kLongestFrame = 0.1f;

  /// Borrows the window, its renderer and the engine, which must outlive it.
  DesktopWindow(SDL_Window* window, engine::SdlRenderBackend& renderer, engine::Engine& engine);

  /// The sound output told when output devices come and go (null: none).
  void setAudioOutput(engine::SdlAudioDevice* output) { audio_ = output; }
  /// Handles the queued events; false once the window was closed.
  bool pollEvents();
  /// Sleeps until the next frame is due at the target frame rate, handling events as
  /// they come (they count for the next frame); false once the window was closed.
  bool waitForNextFrame();
  /// Whether the app is in the background (focus lost or minimised): no frames are run.
  bool paused() const;
  /// Real seconds since the previous frame, held short after a pause or a stall; the frame
  /// starts now, and is shown at the pacer's moment after this.
  float nextDt();
  /// The window's last size while it was neither fullscreen nor maximised, window units.
  PixelSize windowedSize() const { return windowed_; }
  bool fullscreen() const;

 private:
  void windowEvent(std::uint8_t kind);
  void fitToWindow();
  static bool togglesFullscreen(const SDL_KeyboardEvent& key);
  void toggleFullscreen();

  SDL_Window* window_;
  engine::SdlRenderBackend& renderer_;
  engine::Engine& engine_;
  engine::SdlInput input_;
  engine::SdlAudioDevice* audio_ = nullptr;
  std::uint64_t last_ = 0;
  std::uint64_t due_ = 0;  // when the next frame should start, performance counter ticks
  PresentPacer pacer_;
  PresentPacer::Clock::time_point frameStart_{};
  bool resumed_ = false;
  PixelSize windowed_;
};

}  // namespace blobfall
