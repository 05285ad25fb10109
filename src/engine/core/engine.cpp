#include "engine/core/engine.h"

#include <chrono>

#include "engine/anim/animator.h"
#include "engine/audio/audio_device.h"
#include "engine/core/scene.h"
#include "engine/input/input_feeder.h"
#include "engine/input/selectable.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/drawable.h"
#include "engine/render/render_backend.h"
#include "engine/ui/canvas.h"

namespace engine {

Engine::Engine(SceneList scenes, std::unique_ptr<AudioDevice> audio, std::unique_ptr<RenderBackend> renderer)
    : scenes_(std::move(scenes)), audio_(std::move(audio)), renderer_(std::move(renderer)) {
  if (renderer_) screenSize_ = renderer_->viewportSize();
  // The engine outlives every scene it runs, so the test can always ask the current one.
  fingers_.setGuiHitTest([this](Vec2 p) { return scene_ && Canvas::hitTest(*scene_, p); });
}

Engine::~Engine() {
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
  requestLoad(*builder, "scene" + std::to_string(index), index);
  pending_->progress = progress;
  return progress;
}

bool Engine::loadSandbox(const std::string& name) {
  const SceneBuilder* builder = scenes_.findSandbox(name);
  if (!builder) return false;
  requestLoad(*builder, "sandbox:" + name, -1);
  return true;
}

void Engine::requestLoad(const SceneBuilder& builder, std::string name, int buildIndex) {
  pending_ = PendingLoad{builder, std::move(name), buildIndex, nullptr};
  // A request from inside a frame, or from a scene being built or torn down, waits for the
  // end of the frame: the scene that asked must not vanish under its own feet.
  if (!inFrame_ && !loading_) applyLoad();
}

void Engine::applyLoad() {
  if (!pending_) return;
  PendingLoad load = std::move(*pending_);
  pending_.reset();
  loading_ = true;
  // A scene load starts with the clock running and no freeze held; focus loss keeps its own.
  Time::reset();
  if (appPaused_) focusFreeze_.hold();
  accumulator_ = 0.0f;
  scene_.reset();
  SceneContext context;
  context.fingers = &fingers_;
  context.keys = &keys_;
  context.audio = audio_.get();
  context.prefs = prefs_;
  context.data = data_;
  context.loader = this;
  context.screenSize = screenSize_;
  scene_ = std::make_unique<Scene>(context, std::move(load.name), load.buildIndex);
  Scene& scene = *scene_;
  scene.construct([&] { load.builder(scene); });
  loading_ = false;
  if (load.progress) *load.progress = {1.0f, true};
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
  applyLoad();
  cost_.frames += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

void Engine::runFixedSteps() {
  // Time already drops whatever exceeds the longest frame, so no catch-up burst follows a stall.
  Scene& scene = *scene_;
  accumulator_ += Time::deltaTime();
  // The tolerance keeps a frame of exactly one step from losing it to rounding.
  while (accumulator_ >= Time::kFixedDeltaTime - 1e-6f) {
    accumulator_ -= Time::kFixedDeltaTime;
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
  DrawList list;
  if (scene_) {
    const std::vector<Drawable*> drawables = scene_->registry<Drawable>();
    for (Drawable* d : drawables)
      if (d->isActiveAndEnabled()) d->draw(list);
  }
  renderer_->beginFrame(camera ? camera->background : Color{0.0f, 0.0f, 0.0f, 1.0f});
  renderer_->draw(list, FrameView::make(camera, screenSize_));
  if (screenshotPath_) {
    screenshotResult_ = renderer_->savePng(*screenshotPath_);
    screenshotPath_.reset();
  }
  renderer_->present();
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

void Engine::setScreenSize(Vec2 size) {
  screenSize_ = size;
  if (scene_) scene_->setScreenSize(size);
}

}  // namespace engine
