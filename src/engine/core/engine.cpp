#include "engine/core/engine.h"

#include <malloc.h>

#include <algorithm>
#include <cassert>
#include <chrono>

#include "engine/anim/animator.h"
#include "engine/audio/audio_device.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/input_feeder.h"
#include "engine/input/selectable.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/drawable.h"
#include "engine/render/render_backend.h"
#include "engine/store/preference_store.h"
#include "engine/ui/canvas.h"

namespace engine {
namespace {

// Where a background load's progress stands once everything is built, before the swap.
constexpr float kBuiltProgress = 0.9f;

}  // namespace

Engine::Engine(SceneList scenes, std::unique_ptr<AudioDevice> audio, std::unique_ptr<RenderBackend> renderer)
    : scenes_(std::move(scenes)), audio_(std::move(audio)), renderer_(std::move(renderer)) {
  if (renderer_) windowSize_ = screenSize_ = renderer_->viewportSize();
  if (renderer_)
    damage_.setTextMeasure([this](const DrawText& text, float pixelHeight) { return renderer_->textSize(text, pixelHeight); });
  // The engine outlives every scene it runs, so the test can always ask the current one.
  fingers_.setGuiHitTest([this](Vec2 p) { return scene_ && Canvas::hitTest(*scene_, p); });
}

Engine::~Engine() {
  build_.reset();
  scene_.reset();
  fingers_.setGuiHitTest(nullptr);
}

bool Engine::loadScene(int index) {
  const SceneBuilder* builder = scenes_.find(index);
  if (!builder) return false;
  requestLoad(*builder, "scene" + std::to_string(index), index);
  return true;
}

std::shared_ptr<const SceneLoadProgress> Engine::loadSceneAsync(int index) {
  const SceneBuilder* builder = scenes_.find(index);
  if (!builder) return nullptr;
  auto progress = std::make_shared<SceneLoadProgress>();
  requestLoad(*builder, "scene" + std::to_string(index), index, progress);
  return progress;
}

bool Engine::loadSandbox(const std::string& name) {
  const SceneBuilder* builder = scenes_.findSandbox(name);
  if (!builder) return false;
  requestLoad(*builder, "sandbox:" + name, -1);
  return true;
}

void Engine::requestLoad(const SceneBuilder& builder, std::string name, int buildIndex,
                         std::shared_ptr<SceneLoadProgress> progress) {
  const bool background = progress != nullptr;
  request_ = LoadRequest{builder, std::move(name), buildIndex, std::move(progress)};
  // A request from inside a frame, or from a scene being built or torn down, waits for the
  // end of the frame: the scene that asked must not vanish under its own feet. A background
  // load always waits: its work belongs to the ends of frames.
  if (!background && !inFrame_ && !loading_) advanceLoad();
}

void Engine::deferBuildStep(Scene& scene, std::function<void()> step) {
  if (build_ && build_->scene.get() == &scene) {
    build_->steps.push_back(std::move(step));
    return;
  }
  // Only a scene being built has later steps. Asked for another, the step runs now, as a plain
  // loader runs it, and the caller that broke the rule is named.
  assert(false && "a later build step asked for a scene that is not being built");
  Log::error("a later build step was asked for a scene that is not being built; it runs now");
  step();
}

void Engine::advanceLoad() {
  if (request_) {
    LoadRequest request = std::move(*request_);
    request_.reset();
    const bool background = request.progress != nullptr;
    beginBuild(std::move(request));
    if (background) return reportProgress();
    while (!build_->steps.empty()) runBuildStep();
    return activateBuild();
  }
  if (!build_) return;
  if (build_->steps.empty()) return activateBuild();
  runBuildStep();
  reportProgress();
}

void Engine::beginBuild(LoadRequest request) {
  // A new request supersedes a build under way; that scene goes without ever waking.
  build_.reset();
  SceneContext context;
  context.fingers = &fingers_;
  context.keys = &keys_;
  context.audio = audio_.get();
  context.sounds = &sounds_;
  context.prefs = prefs_;
  context.data = data_;
  context.loader = this;
  context.screenSize = screenSize_;
  context.windowSize = windowSize_;
  build_ = SceneBuild{std::make_unique<Scene>(context, std::move(request.name), request.buildIndex), {}, 0,
                      std::move(request.progress)};
  Scene& scene = *build_->scene;
  loading_ = true;
  scene.holdAwake();
  request.builder(scene);
  if (sceneBuilt_) sceneBuilt_(scene);
  build_->stepsDone = 1;
  loading_ = false;
}

void Engine::runBuildStep() {
  std::function<void()> step = std::move(build_->steps.front());
  build_->steps.pop_front();
  loading_ = true;
  step();
  loading_ = false;
  ++build_->stepsDone;
}

void Engine::reportProgress() {
  SceneLoadProgress& progress = *build_->progress;
  const float done = static_cast<float>(build_->stepsDone);
  const float share = done / (done + static_cast<float>(build_->steps.size()));
  // A step may leave further steps; the bar never goes back.
  progress.progress = std::max(progress.progress, kBuiltProgress * share);
}

void Engine::activateBuild() {
  SceneBuild build = std::move(*build_);
  build_.reset();
  loading_ = true;
  // A scene load starts with the clock running and no freeze held; focus loss keeps its own.
  Time::reset();
  if (appPaused_) focusFreeze_.hold();
  accumulator_ = 0.0f;
  scene_.reset();
  // The old scene's memory goes back to the system, so a big level does not leave the game
  // holding its heap for the rest of the run.
  malloc_trim(0);
  scene_ = std::move(build.scene);
  scene_->setScreenSize(screenSize_, windowSize_);
  scene_->releaseAwake();
  loading_ = false;
  if (build.progress) *build.progress = {1.0f, true};
}

void Engine::frame(float unscaledDt) {
  const auto begin = std::chrono::steady_clock::now();
  inFrame_ = true;
  Time::beginFrame(unscaledDt);
  ++frames_;
  if (scene_) {
    Scene& scene = *scene_;
    const std::vector<InputFeeder*> feeders = scene.registry<InputFeeder>();
    for (InputFeeder* feeder : feeders) feeder->feed(fingers_);
    SelectionSystem::update(scene, fingers_);
    runFixedSteps();
    scene.runStart();
    scene.runUpdate();
    scene.runRoutines();
    AnimationSystem::update(scene);
    scene.runLateUpdate();
    scene.flushDestroyed();
  }
  draw();
  inFrame_ = false;
  advanceLoad();
  // Preference writes that a lock or a full disk held back get another try at every frame end.
  if (prefs_) prefs_->retryPendingWrites();
  cost_.frames += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

void Engine::runFixedSteps() {
  // Time already drops whatever exceeds the longest frame, so no catch-up burst follows a stall.
  Scene& scene = *scene_;
  accumulator_ += Time::deltaTime();
  // The tolerance keeps a frame of exactly one step from losing it to rounding.
  while (accumulator_ >= Time::kFixedDeltaTime - 1e-6f) {
    accumulator_ -= Time::kFixedDeltaTime;
    Time::beginFixedStep(accumulator_);
    scene.runFixedUpdate();
    const auto begin = std::chrono::steady_clock::now();
    scene.physics().step(Time::kFixedDeltaTime);
    cost_.physics += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    scene.deliverTriggers();
  }
}

void Engine::draw() {
  if (!renderer_ || !drawing_) return;
  Camera* camera = scene_ ? Camera::main(*scene_) : nullptr;
  Camera* window = scene_ ? Camera::window(*scene_) : nullptr;
  DrawList list;
  if (scene_) {
    const std::vector<Drawable*> drawables = scene_->registry<Drawable>();
    for (Drawable* d : drawables)
      if (d->isActiveAndEnabled()) d->draw(list);
  }
  // Behind a window camera the viewport shows the backdrop it draws, on its own colour.
  const Camera* behind = window ? window : camera;
  const Color clear = behind ? behind->background : Color{0.0f, 0.0f, 0.0f, 1.0f};
  const FrameView view = FrameView::make(camera, screenSize_, window);
  const Damage damage = damage_.update(list, view, clear, screenSize_);
  // A screenshot reads the whole viewport, so its frame is drawn whole.
  if (damage.none() && !screenshotPath_) return;
  // Its marks are the backend's too, when both measure the same viewport.
  if (renderer_->viewportSize() == screenSize_) renderer_->useItemMarks(&damage_.itemMarks());
  if (damage.full || screenshotPath_ || !renderer_->keepsPixels())
    paint(list, view, clear, std::nullopt);
  else
    for (const PixelRect& area : damage.areas) paint(list, view, clear, area);
  renderer_->useItemMarks(nullptr);
  if (screenshotPath_) {
    screenshotResult_ = renderer_->savePng(*screenshotPath_);
    screenshotPath_.reset();
  }
  renderer_->present();
  ++framesDrawn_;
}

void Engine::paint(const DrawList& list, const FrameView& view, Color clear, std::optional<PixelRect> area) {
  renderer_->setClip(area);
  renderer_->beginFrame(clear);
  renderer_->draw(list, view);
  if (area) renderer_->setClip(std::nullopt);
}

void Engine::setAppPaused(bool paused) {
  if (paused == appPaused_) return;
  appPaused_ = paused;
  if (paused)
    focusFreeze_.hold();
  else
    focusFreeze_.release();
  if (audio_) audio_->pause(paused);
  fingers_.releaseAll();
  if (scene_) scene_->sendApplicationPause(paused);
}

void Engine::setScreenSize(Vec2 size, std::optional<Vec2> window) {
  screenSize_ = size;
  windowSize_ = window.value_or(size);
  if (scene_) scene_->setScreenSize(screenSize_, windowSize_);
  if (build_) build_->scene->setScreenSize(screenSize_, windowSize_);
}

}  // namespace engine
