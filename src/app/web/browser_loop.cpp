// The windowed run in the browser: the page's canvas is the window, filling the viewport at
// the device's pixel ratio with the game letterboxed to 9:16 (see DesktopWindow), and the
// browser's animation frames drive the loop (emscripten_set_main_loop), since a page may
// never block. A hidden tab pauses the game as a lost focus does; the frame after it counts
// as one short frame, so nothing catches up. A run with a frame budget or levels to play
// ends by leaving its JSON summary to the page (`blobfallSummary()`) and on the console,
// once its writes are in IndexedDB (or the last save's budget has passed: then the summary
// says they are not saved and the exit code is the desktop's for lost progress).

#include <SDL.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>

#include "app/ad_stage.h"
#include "app/app_services.h"
#include "app/command_line.h"
#include "app/desktop_window.h"
#include "app/flow_run.h"
#include "app/last_save.h"
#include "app/run_budget.h"
#include "app/scene_start.h"
#include "app/web/scene_probe.h"
#include "app/window_loop.h"
#include "engine/audio/sdl_audio_device.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/sdl_render_backend.h"
#include "engine/store/preference_store.h"
#include "engine/store/store_flush.h"

namespace blobfall {
namespace {

int frames = 0;
struct BrowserRun;
// The page's hooks reach the run through it.
BrowserRun* current = nullptr;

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
  // When the last frame ran (emscripten_get_now, milliseconds); 0 before the first.
  double lastFrameAt = 0.0;
  // Set when the run has ended and waits for its writes to reach IndexedDB.
  std::optional<std::chrono::steady_clock::time_point> ending;

  void frame();
  bool due();
  void end();
  void finish();
};

void BrowserRun::frame() {
  if (over) return;
  if (ending) return end();
  if (!due()) return;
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
  if (budget->done() || flow->finished()) end();
}

// The animation frames come at the screen's rate; a scene that asks for fewer frames a
// second (a menu at 30) skips the ones in between, as the desktop window waits for them.
bool BrowserRun::due() {
  // A quarter of the interval of slack: frames at 60 on a 60 Hz screen all run.
  const double interval = 1000.0 / engine::Time::targetFrameRate();
  const double now = emscripten_get_now();
  if (lastFrameAt > 0.0 && now - lastFrameAt < interval * 0.75) return false;
  lastFrameAt = now;
  return true;
}

void BrowserRun::end() {
  if (!ending) ending = std::chrono::steady_clock::now();
  if (engine::dataFolderLasting() || std::chrono::steady_clock::now() - *ending >= kLastSaveBudget) finish();
}

void BrowserRun::finish() {
  over = true;
  emscripten_cancel_main_loop();
  if (!budget->reports() && !flow->active()) return;
  nlohmann::json summary = budget->summary(*engine);
  ads->summarize(summary);
  int code = flow->finish(summary);
  if (services.prefs.isPersistent() && services.prefs.hasPendingWrites() &&
      (code == kExitSuccess || code == kExitLevelsUnplayed)) {
    const std::string held = unsavedProgress(services.prefs);
    engine::Log::error("the progress of this run was not saved: " + (held.empty() ? "the last writes" : held) +
                       " did not reach the browser's storage; it keeps the progress saved before");
    code = kExitProgressNotSaved;
  }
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

// Frames drawn and presented so far: a still screen draws none.
extern "C" EMSCRIPTEN_KEEPALIVE int blobfall_drawn() {
  return current ? static_cast<int>(current->engine->framesDrawn()) : 0;
}

// Blobs, goals, controls and the field where the page shows them (CSS pixels), and the
// score, as JSON (see probeScene).
extern "C" EMSCRIPTEN_KEEPALIVE const char* blobfall_probe() {
  static std::string text;
  engine::Scene* scene = current ? current->engine->scene() : nullptr;
  if (!scene) return "null";
  int windowW = 0, windowH = 0, outputW = 0, outputH = 0;
  SDL_GetWindowSize(current->window.get(), &windowW, &windowH);
  SDL_GetRendererOutputSize(SDL_GetRenderer(current->window.get()), &outputW, &outputH);
  const float density = windowW > 0 ? static_cast<float>(outputW) / static_cast<float>(windowW) : 1.0f;
  const engine::PixelRect game = current->backend->viewport();
  const engine::Vec2 origin{static_cast<float>(game.x), static_cast<float>(game.y)};
  nlohmann::json probe = probeScene(*scene, [&](engine::Vec2 p) { return (p + origin) / density; });
  // The 9:16 field inside the canvas, in page pixels.
  probe["field"] = {{"x", origin.x / density},
                    {"y", origin.y / density},
                    {"width", static_cast<float>(game.width) / density},
                    {"height", static_cast<float>(game.height) / density}};
  text = probe.dump();
  return text.c_str();
}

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
  current = run;
  const int width = EM_ASM_INT({ return window.innerWidth; });
  const int height = EM_ASM_INT({ return window.innerHeight; });
  // SDL's software renderer in the browser fills a canvas of the window's size in CSS pixels
  // (its framebuffer knows no pixel ratio), which the browser scales to the screen: the page
  // picks it only where WebGL itself is drawn in software, and there a quarter of the pixels
  // at a pixel ratio of 2 is what keeps a frame cheap.
  const Uint32 density = options.renderer == engine::RendererChoice::Software ? 0u : SDL_WINDOW_ALLOW_HIGHDPI;
  run->window.reset(SDL_CreateWindow("Blobfall", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                                     SDL_WINDOW_RESIZABLE | density));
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
