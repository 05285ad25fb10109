#pragma once
// The frame driver: owns the active scene, the fingers, the audio device and the render
// backend, and runs one frame in the engine's fixed order (input selection, fixed steps
// with physics and triggers, start, update, routines, animators, late update, removal of
// destroyed objects, drawing). Scene loads requested during a frame happen at its end.

#include <memory>
#include <optional>
#include <string>

#include "engine/audio/audio_device.h"
#include "engine/core/math.h"
#include "engine/core/scene_list.h"
#include "engine/core/scene_loader.h"
#include "engine/core/time.h"
#include "engine/input/fingers.h"
#include "engine/input/key_events.h"
#include "engine/render/render_backend.h"

namespace engine {

class PreferenceStore;
class DataFolder;
class Scene;

class Engine : public SceneLoader {
 public:
  /// Takes the scenes it can load and the backends (either may be null: silent, headless).
  explicit Engine(SceneList scenes, std::unique_ptr<AudioDevice> audio = nullptr,
                  std::unique_ptr<RenderBackend> renderer = nullptr);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  /// Loads the scene with this build index; false (nothing changes) when there is none.
  /// Inside a frame the load happens when the frame ends, otherwise at once.
  bool loadScene(int index) override;
  std::shared_ptr<const SceneLoadProgress> loadSceneAsync(int index) override;
  bool hasScene(int index) const override { return scenes_.find(index) != nullptr; }
  /// Loads the sandbox scene of this name, like `loadScene`.
  bool loadSandbox(const std::string& name);

  /// Runs one frame of `unscaledDt` real seconds. Input must already be in `fingers()`.
  void frame(float unscaledDt);

  /// The app lost (true) or regained (false) the foreground: holds the engine's own freeze,
  /// pauses audio, lifts every finger and tells the scene. Repeats of the same state do nothing.
  void setAppPaused(bool paused);
  /// Whether the app is in the background now.
  bool appPaused() const { return appPaused_; }

  /// Sets the game viewport's size in pixels, for the current scene and every later one.
  void setScreenSize(Vec2 size);
  Vec2 screenSize() const { return screenSize_; }

  /// The preference store given to every scene loaded from now on (borrowed; may be null).
  void setPreferenceStore(PreferenceStore* prefs) { prefs_ = prefs; }
  /// The data folder handed to scenes loaded from now on (not owned; may be null).
  void setDataFolder(DataFolder* data) { data_ = data; }

  /// Whether frames are drawn (they are, when there is a backend). Drawing only reads the
  /// scene, so a run that keeps one picture may leave every other frame undrawn.
  void setDrawing(bool on) { drawing_ = on; }

  /// Writes the drawn frame to a PNG after the next frame's draw, before it is presented.
  void requestScreenshot(std::string path) { screenshotPath_ = std::move(path); }
  /// The result of the last screenshot taken (nullopt: none taken yet).
  std::optional<bool> screenshotResult() const { return screenshotResult_; }

  /// The active scene, or nullptr before the first load.
  Scene* scene() { return scene_.get(); }
  /// The scenes this engine can load.
  const SceneList& scenes() const { return scenes_; }
  /// This frame's keys, which the app sets before the frame and scenes read.
  KeyEvents& keys() { return keys_; }
  /// The fingers the app feeds and the scenes read.
  Fingers& fingers() { return fingers_; }
  /// The audio device (null when silent).
  AudioDevice* audio() { return audio_.get(); }
  /// The render backend (null when headless).
  RenderBackend* renderer() { return renderer_.get(); }
  /// Frames run since the engine was made.
  long long frameCount() const { return frames_; }

  /// Where the time of the frames went, in seconds of wall time, summed since the engine
  /// was made: the whole frames, and the physics steps within them.
  struct FrameCost {
    double frames = 0.0;
    double physics = 0.0;
  };
  const FrameCost& frameCost() const { return cost_; }

 private:
  void requestLoad(const SceneBuilder& builder, std::string name, int buildIndex);
  void applyLoad();
  void runFixedSteps();
  void draw();

  struct PendingLoad {
    SceneBuilder builder;
    std::string name;
    int buildIndex = -1;
    std::shared_ptr<SceneLoadProgress> progress;
  };

  SceneList scenes_;
  // Declared before the scene, so the scene (which borrows them) goes first.
  Fingers fingers_;
  KeyEvents keys_;
  std::unique_ptr<AudioDevice> audio_;
  std::unique_ptr<RenderBackend> renderer_;
  PreferenceStore* prefs_ = nullptr;
  DataFolder* data_ = nullptr;
  std::unique_ptr<Scene> scene_;
  std::optional<PendingLoad> pending_;
  Vec2 screenSize_{540.0f, 960.0f};
  Freeze focusFreeze_;
  bool appPaused_ = false;
  bool inFrame_ = false;
  bool loading_ = false;
  bool drawing_ = true;
  float accumulator_ = 0.0f;
  long long frames_ = 0;
  FrameCost cost_;
  std::optional<std::string> screenshotPath_;
  std::optional<bool> screenshotResult_;
};

}  // namespace engine
