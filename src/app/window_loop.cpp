#include "app/ad_stage.h"
#include "app/window_loop.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <utility>

#include "app/app_services.h"
#include "app/desktop_window.h"
#include "app/flow_run.h"
#include "app/frame_trace.h"
#include "app/run_budget.h"
#include "app/scene_start.h"
#include "app/window_size.h"
#include "engine/audio/sdl_audio_device.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/sdl_render_backend.h"
#include "scenes/pause_ui.h"

namespace blobfall {
namespace {

struct SdlVideo {
  bool ok = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
  ~SdlVideo() { SDL_Quit(); }
};

struct WindowDeleter {
  void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};

// The starting size, held inside the display's usable area so a size stored on a larger
// screen still opens whole.
PixelSize fitToDisplay(PixelSize size) {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return size;
  return {std::min(size.width, usable.w), std::min(size.height, usable.h)};
}

}  // namespace

int runWindowed(const CommandLine& options, engine::SceneList scenes, AppServices& services) {
  SdlVideo sdl;
  if (!sdl.ok) {
    engine::Log::error(std::string("cannot start SDL video: ") + SDL_GetError());
    return 1;
  }
  const bool remember = remembersWindowSize(options);
  PixelSize size = startingWindowSize(options, services.prefs);
  if (remember) size = fitToDisplay(size);
  std::unique_ptr<SDL_Window, WindowDeleter> window(
      SDL_CreateWindow("Blobfall", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height,
                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
  if (!window) {
    engine::Log::error(std::string("cannot open a window: ") + SDL_GetError());
    return 1;
  }
  // Screenshots are drawn by the software renderer, so they look the same everywhere, unless
  // the GPU is asked for by name (to compare its pictures with the software renderer's).
  const bool gpu = options.renderer == engine::RendererChoice::Gpu;
  const engine::RendererChoice choice = options.screenshot && !gpu ? engine::RendererChoice::Software : options.renderer;
  std::unique_ptr<engine::SdlRenderBackend> renderer = engine::SdlRenderBackend::forWindow(window.get(), choice, true);
  if (!renderer) return 1;
  engine::SdlRenderBackend& backend = *renderer;
  // The sound system is opened only once the first frame is up: finding (or failing to
  // find) an output device takes longer than drawing the whole menu.
  auto audio = std::make_unique<engine::SdlAudioDevice>();
  engine::SdlAudioDevice& output = *audio;
  int exitCode = 0;
  {
    engine::Engine engine(std::move(scenes), std::move(audio), std::move(renderer));
    DesktopWindow desktop(window.get(), backend, engine);
    desktop.setAudioOutput(&output);
    FlowRun flow(options);
    flow.attach(engine);
    AdStage ads(engine, services);
    if (!startScene(engine, options, services)) return 2;
    RunBudget budget(options.frames, options.screenshot);
    bool pauseShown = false;
    FrameTrace trace;
    while (!budget.done() && !flow.finished()) {
      if (!desktop.pollEvents()) break;
      if (desktop.paused()) {
        // The still frame of the background says the game is paused and how it goes on.
        if (!std::exchange(pauseShown, true) && engine.scene()) showFocusPause(*engine.scene());
        // No frames run, but a window uncovered meanwhile must show the paused game again.
        engine.repaint();
        SDL_WaitEventTimeout(nullptr, 250);  // asleep until something happens
        continue;
      }
      pauseShown = false;
      const float measured = desktop.nextDt();
      budget.beforeFrame(engine);
      trace.frame(engine, options.fixedDt.value_or(measured));
      ads.afterFrame();
      budget.afterFrame(flow.waitingForDate(engine));
      backend.setVSync(engine::Time::vSyncCount() > 0);
      if (engine.frameCount() == 1) output.openOutput();
      output.keepOutput();
      // Input from here on belongs to the next frame.
      engine.fingers().beginFrame();
      engine.keys().clear();
      if (!desktop.waitForNextFrame()) break;
    }
    if (remember) rememberWindowSize(services.prefs, desktop.windowedSize());
    if (budget.reports() || flow.active()) {
      nlohmann::json summary = budget.summary(engine);
      ads.summarize(summary);
      exitCode = flow.finish(summary);
      std::printf("%s\n", summary.dump().c_str());
      std::fflush(stdout);
    }
    if (options.screenshot && engine.screenshotResult() != true) exitCode = 1;
  }
  return exitCode;
}

}  // namespace blobfall
