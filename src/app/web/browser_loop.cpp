// The windowed run in the browser: the page's canvas is the window, filling the viewport at
// the device's pixel ratio with the game letterboxed to 9:16 (see DesktopWindow), and the
// browser's animation frames drive the loop (emscripten_set_main_loop), since a page may
// never block. A hidden tab pauses the game as a lost focus does; the frame after it counts
// as one short frame, so nothing catches up. A run with a frame budget or levels to play
// ends by leaving its JSON summary to the page (`blobfallSummary()`) and on the console.

#include <SDL.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <memory>

#include "app/ad_stage.h"
#include "app/app_services.h"
#include "app/desktop_window.h"
#include "app/flow_run.h"
#include "app/run_budget.h"
#include "app/scene_start.h"
#include "app/window_loop.h"
#include "engine/audio/sdl_audio_device.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/sdl_render_backend.h"

namespace blobfall {
namespace {

int frames = 0;

struct WindowDeleter {
  void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};

// Everything one run holds; it lives as long as the page.
struct BrowserRun {
  BrowserRun(const CommandLine& runOptions, AppServices& appServices) : options(runOptions), services(appServices) {}

  const CommandLine& options;
  AppServices& services;
  std::unique_ptr<SDL_Window, WindowDeleter> window;
  engine::SdlRenderBackend* backend = nullptr;
  engine::SdlAudioDevice* output = nullptr;
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<DesktopWindow> desktop;
  std::unique_ptr<FlowRun> flow;
  std::unique_ptr<AdStage> ads;
  std::unique_ptr<RunBudget> budget;
  bool hidden = false;
  bool resumed = false;
  bool started = false;
  bool over = false;

  void frame();
  void finish();
};

void BrowserRun::frame() {
  if (over) return;
  if (!desktop->pollEvents()) return finish();
  if (hidden || desktop->paused()) {
    resumed = true;
    return;
  }
  // The time spent hidden or paused is not game time.
  const float measured = desktop->nextDt();
  const float dt = resumed ? DesktopWindow::kResumeDt : measured;
  resumed = false;
  budget->beforeFrame(*engine);
  engine->frame(options.fixedDt.value_or(dt));
  ads->afterFrame();
  budget->afterFrame();
  ++frames;
  if (!started) {
    started = true;
    output->openOutput();
    EM_ASM({ if (Module.blobfallFirstFrame) Module.blobfallFirstFrame(); });
  }
  output->keepOutput();
  engine->fingers().beginFrame();
  engine->keys().clear();
  if (budget->done() || flow->finished()) finish();
}

void BrowserRun::finish() {
  over = true;
  emscripten_cancel_main_loop();
  if (!budget->reports() && !flow->active()) return;
  nlohmann::json summary = budget->summary(*engine);
  ads->summarize(summary);
  const int code = flow->finish(summary);
  summary["exit_code"] = code;
  const std::string text = summary.dump();
  std::printf("%s\n", text.c_str());
  std::fflush(stdout);
  EM_ASM({ Module.blobfallSummaryText = UTF8ToString($0); }, text.c_str());
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* user) {
  auto& run = *static_cast<BrowserRun*>(user);
  run.hidden = event->hidden != 0;
  run.engine->setAppPaused(run.hidden);
  if (!run.hidden) run.engine->requestRedraw();
  return EM_FALSE;
}

}  // namespace

// Frames run so far, for the page's scripts and tests.
extern "C" EMSCRIPTEN_KEEPALIVE int blobfall_frames() { return frames; }

// The browser's back key, from the page: the game takes it as a phone's back key.
extern "C" EMSCRIPTEN_KEEPALIVE void blobfall_back() {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.sym = SDLK_AC_BACK;
  SDL_PushEvent(&event);
}

int runWindowed(const CommandLine& options, engine::SceneList scenes, AppServices& services) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    engine::Log::error(std::string("cannot start SDL video: ") + SDL_GetError());
    return 1;
  }
  // Leaked on purpose: the page's main loop outlives this call.
  auto* run = new BrowserRun(options, services);
  const int width = EM_ASM_INT({ return window.innerWidth; });
  const int height = EM_ASM_INT({ return window.innerHeight; });
  run->window.reset(SDL_CreateWindow("Blobfall", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
  if (!run->window) {
    engine::Log::error(std::string("cannot open a window: ") + SDL_GetError());
    return 1;
  }
  std::unique_ptr<engine::SdlRenderBackend> renderer =
      engine::SdlRenderBackend::forWindow(run->window.get(), options.renderer, true);
  if (!renderer) return 1;
  run->backend = renderer.get();
  auto audio = std::make_unique<engine::SdlAudioDevice>();
  run->output = audio.get();
  run->engine = std::make_unique<engine::Engine>(std::move(scenes), std::move(audio), std::move(renderer));
  run->desktop = std::make_unique<DesktopWindow>(run->window.get(), *run->backend, *run->engine);
  run->desktop->setAudioOutput(run->output);
  run->flow = std::make_unique<FlowRun>(options);
  run->flow->attach(*run->engine);
  run->ads = std::make_unique<AdStage>(*run->engine, services);
  if (!startScene(*run->engine, options, services)) return 2;
  run->budget = std::make_unique<RunBudget>(options.frames, options.screenshot);
  emscripten_set_visibilitychange_callback(run, EM_FALSE, &onVisibility);
  emscripten_set_main_loop_arg([](void* user) { static_cast<BrowserRun*>(user)->frame(); }, run, 0, EM_TRUE);
  return 0;
}

}  // namespace blobfall
