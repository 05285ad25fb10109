#include "app/desktop_window.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "engine/audio/sdl_audio_device.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/sdl_render_backend.h"

namespace blobfall {

DesktopWindow::DesktopWindow(SDL_Window* window, engine::SdlRenderBackend& renderer, engine::Engine& engine)
    : window_(window), renderer_(renderer), engine_(engine), input_(engine.fingers(), engine.keys()),
      last_(SDL_GetPerformanceCounter()), due_(last_) {
  fitToWindow();
  SDL_GetWindowSize(window_, &windowed_.width, &windowed_.height);
}

bool DesktopWindow::pollEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) return false;
    if (event.type == SDL_WINDOWEVENT) {
      windowEvent(event.window.event);
      continue;
    }
    if ((event.type == SDL_AUDIODEVICEREMOVED || event.type == SDL_AUDIODEVICEADDED) && !event.adevice.iscapture) {
      if (audio_ && event.type == SDL_AUDIODEVICEREMOVED) audio_->outputRemoved(event.adevice.which);
      if (audio_ && event.type == SDL_AUDIODEVICEADDED) audio_->outputAdded();
      continue;
    }
    if (event.type == SDL_KEYDOWN && togglesFullscreen(event.key)) {
      toggleFullscreen();
      continue;
    }
    input_.handle(event);
  }
  return true;
}

bool DesktopWindow::paused() const { return engine_.appPaused(); }

bool DesktopWindow::fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0; }

float DesktopWindow::nextDt() {
  const std::uint64_t now = SDL_GetPerformanceCounter();
  const float measured = static_cast<float>(now - last_) / static_cast<float>(SDL_GetPerformanceFrequency());
  last_ = now;
  // The time spent in the background is not game time: the pause holds the game exactly.
  const float dt = resumed_ ? kResumeDt : std::min(measured, kLongestFrame);
  resumed_ = false;
  frameStart_ = PresentPacer::Clock::now();
  const auto interval = std::chrono::duration_cast<PresentPacer::Clock::duration>(
      std::chrono::duration<double>(1.0 / engine::Time::targetFrameRate()));
  renderer_.holdPresentUntil(frameStart_ + pacer_.lead(interval));
  return dt;
}

bool DesktopWindow::waitForNextFrame() {
  // A still frame shows nothing and says nothing of how long drawing takes.
  if (renderer_.presentAsked() >= frameStart_) pacer_.drawn(renderer_.presentAsked() - frameStart_);
  const std::uint64_t frequency = SDL_GetPerformanceFrequency();
  due_ += frequency / static_cast<std::uint64_t>(engine::Time::targetFrameRate());
  // A frame that ran late starts the count afresh rather than hurrying the ones after it.
  if (const std::uint64_t now = SDL_GetPerformanceCounter(); due_ < now) due_ = now;
  // Events are waited for in whole milliseconds, so the wait ends in the millisecond before
  // the frame is due, and the rest is slept to the microsecond: a frame neither spins nor
  // starts up to a millisecond late, which spread the intervals by as much.
  for (std::uint64_t now = SDL_GetPerformanceCounter(); now < due_; now = SDL_GetPerformanceCounter()) {
    const auto ms = static_cast<int>((due_ - now) * 1000 / frequency);
    if (ms == 0) {
      std::this_thread::sleep_for(std::chrono::microseconds((due_ - now) * 1000000 / frequency));
      continue;
    }
    if (SDL_WaitEventTimeout(nullptr, ms) == 1 && !pollEvents()) return false;
  }
  return true;
}

void DesktopWindow::windowEvent(std::uint8_t kind) {
  switch (kind) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED:
      engine_.setAppPaused(true);
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_RESTORED:
      if (engine_.appPaused()) resumed_ = true;
      engine_.setAppPaused(false);
      break;
    case SDL_WINDOWEVENT_EXPOSED:
      engine_.requestRedraw();
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      fitToWindow();
      engine_.requestRedraw();
      if ((SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED)) == 0)
        SDL_GetWindowSize(window_, &windowed_.width, &windowed_.height);
      break;
    default:
      break;
  }
}

// Keeps the scene's screen size and the pointer mapping in step with the window.
void DesktopWindow::fitToWindow() {
  int windowW = 0, windowH = 0;
  SDL_GetWindowSize(window_, &windowW, &windowH);
  const engine::PixelRect game = renderer_.viewport();
  int outputW = 0, outputH = 0;
  SDL_GetRendererOutputSize(SDL_GetRenderer(window_), &outputW, &outputH);
  // Mouse positions come in window units; on high-DPI screens the pixels are finer.
  const float density = windowW > 0 ? static_cast<float>(outputW) / static_cast<float>(windowW) : 1.0f;
  const engine::Vec2 origin{static_cast<float>(game.x), static_cast<float>(game.y)};
  input_.setWindowSize({static_cast<float>(windowW), static_cast<float>(windowH)});
  input_.setViewportMap([density, origin](engine::Vec2 p) { return p * density - origin; });
  engine_.setScreenSize(game.size(), engine::Vec2{static_cast<float>(outputW), static_cast<float>(outputH)});
}

bool DesktopWindow::togglesFullscreen(const SDL_KeyboardEvent& key) {
  if (key.repeat) return false;
  const bool alt = (key.keysym.mod & KMOD_ALT) != 0;
  const SDL_Keycode sym = key.keysym.sym;
  return sym == SDLK_F11 || (alt && (sym == SDLK_RETURN || sym == SDLK_KP_ENTER));
}

// Borderless fullscreen at the desktop's resolution: no mode change, quick to leave.
void DesktopWindow::toggleFullscreen() {
  if (SDL_SetWindowFullscreen(window_, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
    engine::Log::warning(std::string("cannot change fullscreen: ") + SDL_GetError());
}

}  // namespace blobfall
