#include "app/headless_loop.h"

#include <cstdio>

#include "app/ad_stage.h"
#include "app/app_services.h"
#include "app/flow_run.h"
#include "app/frame_trace.h"
#include "app/run_budget.h"
#include "app/scene_start.h"
#include "app/window_size.h"
#include "engine/audio/null_audio_device.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/letterbox.h"
#include "engine/render/sdl_render_backend.h"

namespace blobfall {

int runHeadless(const CommandLine& options, engine::SceneList scenes, AppServices& services) {
  // The viewport of the default window, unless asked for another.
  const PixelSize size = options.window.value_or(kDefaultWindowSize);
  std::unique_ptr<engine::RenderBackend> renderer;
  if (options.screenshot) {
    // Off-screen software drawing needs no video driver at all.
    renderer = engine::SdlRenderBackend::offscreen(size.width, size.height);
    if (!renderer) return 1;
  }
  engine::Engine engine(std::move(scenes), std::make_unique<engine::NullAudioDevice>(), std::move(renderer));
  // The game keeps its aspect inside the window, as a desktop window shows it.
  engine.setScreenSize(engine::letterbox(size.width, size.height).size(),
                       engine::Vec2{static_cast<float>(size.width), static_cast<float>(size.height)});
  FlowRun flow(options);
  flow.attach(engine);
  AdStage ads(engine, services);
  if (!startScene(engine, options, services)) return 2;
  RunBudget budget(headlessFrameLimit(options), options.screenshot);
  const float dt = options.fixedDt.value_or(kHeadlessDt);
  // Nobody watches a headless run: only the photographed frame is drawn.
  engine.setDrawing(false);
  FrameTrace trace;
  while (!budget.done() && !flow.finished()) {
    budget.beforeFrame(engine);
    if (budget.nextIsLast()) engine.setDrawing(true);
    engine.fingers().beginFrame();
    trace.frame(engine, dt);
    ads.afterFrame();
    budget.afterFrame(flow.waitingForDate(engine));
  }
  nlohmann::json summary = budget.summary(engine);
  ads.summarize(summary);
  const int code = flow.finish(summary);
  std::printf("%s\n", summary.dump().c_str());
  std::fflush(stdout);
  if (options.screenshot && engine.screenshotResult() != true) return 1;
  if (options.screenshot) engine::Log::info("screenshot written to " + *options.screenshot);
  return code;
}

}  // namespace blobfall
