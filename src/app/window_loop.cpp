#include "app/window_loop.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "app/run_budget.h"
#include "app/app_services.h"
#include "app/scene_start.h"
#include "engine/audio/sdl_audio_device.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/sdl_input.h"
#include "engine/render/sdl_render_backend.h"

namespace blobfall {
namespace {

constexpr int kWindowWidth = 540;
constexpr int kWindowHeight = 960;
// Without vsync, frames are held to about this length so the loop does not spin.
constexpr Uint32 kFrameCapMs = 16;
// The first frame after a pause, or after a stall, counts as this much real time at most.
constexpr float kResumeDt = 1.0f / 60.0f;
constexpr float kLongestFrame = 0.1f;

struct SdlVideo {
  bool ok = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
  ~SdlVideo() { SDL_Quit(); }
};

struct WindowDeleter {
  void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};

// Keeps the scene's screen size and the pointer mapping in step with the window.
void fitToWindow(SDL_Window* window, engine::SdlRenderBackend& renderer, engine::Engine& engine,
                 engine::SdlInput& input) {
  int windowW = 0, windowH = 0;
  SDL_GetWindowSize(window, &windowW, &windowH);
  const engine::PixelRect game = renderer.viewport();
  int outputW = 0, outputH = 0;
  SDL_GetRendererOutputSize(SDL_GetRenderer(window), &outputW, &outputH);
  // Mouse positions come in window units; on high-DPI screens the pixels are finer.
  const float density = windowW > 0 ? static_cast<float>(outputW) / static_cast<float>(windowW) : 1.0f;
  const engine::Vec2 origin{static_cast<float>(game.x), static_cast<float>(game.y)};
  input.setWindowSize({static_cast<float>(windowW), static_cast<float>(windowH)});
  input.setViewportMap([density, origin](engine::Vec2 p) { return p * density - origin; });
  engine.setScreenSize(game.size());
}

class WindowLoop {
 public:
  WindowLoop(SDL_Window* window, engine::SdlRenderBackend& renderer, engine::Engine& engine)
      : window_(window), renderer_(renderer), engine_(engine), input_(engine.fingers()) {
    fitToWindow(window_, renderer_, engine_, input_);
  }

  /// Handles the queued events; false once the window was closed.
  bool pollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      if (event.type == SDL_QUIT) return false;
      if (event.type == SDL_WINDOWEVENT) {
        windowEvent(event.window.event);
        continue;
      }
      input_.handle(event);
    }
    return true;
  }

  bool paused() const { return engine_.appPaused(); }

  /// Real seconds since the previous frame, held short after a pause or a stall.
  float nextDt() {
    const Uint64 now = SDL_GetPerformanceCounter();
    const float measured = static_cast<float>(now - last_) / static_cast<float>(SDL_GetPerformanceFrequency());
    last_ = now;
    const float dt = resumed_ ? kResumeDt : std::min(measured, kLongestFrame);
    resumed_ = false;
    return dt;
  }

  void capFrame() const {
    if (renderer_.vsync()) return;
    const Uint64 spent = (SDL_GetPerformanceCounter() - last_) * 1000 / SDL_GetPerformanceFrequency();
    if (spent < kFrameCapMs) SDL_Delay(static_cast<Uint32>(kFrameCapMs - spent));
  }

 private:
  void windowEvent(Uint8 kind) {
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
      case SDL_WINDOWEVENT_SIZE_CHANGED:
        fitToWindow(window_, renderer_, engine_, input_);
        break;
      default:
        break;
    }
  }

  SDL_Window* window_;
  engine::SdlRenderBackend& renderer_;
  engine::Engine& engine_;
  engine::SdlInput input_;
  Uint64 last_ = SDL_GetPerformanceCounter();
  bool resumed_ = false;
};

}  // namespace

int runWindowed(const CommandLine& options, engine::SceneList scenes, AppServices& services) {
  SdlVideo sdl;
  if (!sdl.ok) {
    engine::Log::error(std::string("cannot start SDL video: ") + SDL_GetError());
    return 1;
  }
  std::unique_ptr<SDL_Window, WindowDeleter> window(
      SDL_CreateWindow("Blobfall", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWindowWidth, kWindowHeight,
                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
  if (!window) {
    engine::Log::error(std::string("cannot open a window: ") + SDL_GetError());
    return 1;
  }
  // Screenshots are always drawn by the software renderer, so they look the same everywhere.
  std::unique_ptr<engine::SdlRenderBackend> renderer =
      engine::SdlRenderBackend::forWindow(window.get(), options.screenshot.has_value(), true);
  if (!renderer) return 1;
  engine::SdlRenderBackend& backend = *renderer;
  int exitCode = 0;
  {
    engine::Engine engine(std::move(scenes), engine::SdlAudioDevice::open(), std::move(renderer));
    WindowLoop loop(window.get(), backend, engine);
    if (!startScene(engine, options, services)) return 2;
    RunBudget budget(options.frames, options.screenshot);
    while (!budget.done()) {
      engine.fingers().beginFrame();
      if (!loop.pollEvents()) break;
      if (loop.paused()) {
        SDL_WaitEventTimeout(nullptr, 250);  // asleep until something happens
        continue;
      }
      const float measured = loop.nextDt();
      budget.beforeFrame(engine);
      engine.frame(options.fixedDt.value_or(measured));
      budget.afterFrame();
      loop.capFrame();
    }
    if (budget.reports()) {
      std::printf("%s\n", budget.summary(engine).dump().c_str());
      std::fflush(stdout);
    }
    if (options.screenshot && engine.screenshotResult() != true) exitCode = 1;
  }
  return exitCode;
}

}  // namespace blobfall
