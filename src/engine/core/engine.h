#pragma once
// The frame driver: owns the active scene, the fingers, the audio device, the sound bank and
// the render backend, and runs one frame in the engine's fixed order (input selection, fixed
// steps with physics and triggers, start, update, routines, animators, late update, removal
// of destroyed objects, drawing). Scene loads requested during a frame happen at its end.
//
// A background load (`loadSceneAsync`) is spread over the ends of several frames, on the
// main thread, so a run under a fixed frame time repeats exactly: the first frame end makes
// the new scene in a staging slot and runs its builder with awake held back; each following
// frame end runs one of the build steps the builder left (`buildLater`); the frame end after
// the last step swaps the scenes, and only then does the new scene wake. Until the swap the
// old scene runs every frame as before and the staged one is inert: no handler of it runs,
// so it takes no freeze, plays no sound and sees no finger.

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/audio_device.h"
#include "engine/audio/sound_bank.h"
#include "engine/core/math.h"
#include "engine/core/scene_list.h"
#include "engine/core/scene_loader.h"
#include "engine/core/time.h"
#include "engine/input/fingers.h"
#include "engine/input/key_events.h"
#include "engine/render/frame_damage.h"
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
  /// Inside a frame the load happens when the frame ends, otherwise at once. It supersedes
  /// a background load under way.
  bool loadScene(int index) override;
  /// Starts a background load (see the top of this header); it begins at the end of the
  /// current frame, or of the next one when asked for outside a frame. The progress reads
  /// 0 until the builder has run, then rises with the build steps done to 0.9, and reads
  /// {1, true} from the frame end at which the new scene became the active one.
  std::shared_ptr<const SceneLoadProgress> loadSceneAsync(int index) override;
  bool hasScene(int index) const override { return scenes_.find(index) != nullptr; }
  void deferBuildStep(Scene& scene, std::function<void()> step) override;
  /// Loads the sandbox scene of this name, like `loadScene`.
  bool loadSandbox(const std::string& name);
  /// Whether a background load has begun and its scene is not active yet.
  bool loadingInBackground() const { return build_.has_value() || (request_ && request_->progress); }

  /// Runs after the builder of every scene loaded from now on, as part of its build, so what
  /// it adds wakes with the scene's own objects (null: nothing). The app adds the components
  /// a whole run needs this way.
  void setSceneBuiltHook(SceneBuilder hook) { sceneBuilt_ = std::move(hook); }

  /// Runs one frame of `unscaledDt` real seconds. Input must already be in `fingers()`.
  void frame(float unscaledDt);

  /// The app lost (true) or regained (false) the foreground: holds the engine's own freeze,
  /// pauses audio, lifts every finger and tells the scene. Repeats of the same state do nothing.
  void setAppPaused(bool paused);
  /// Whether the app is in the background now.
  bool appPaused() const { return appPaused_; }

  /// Sets the game viewport's size in pixels, and the whole window's (the viewport's own size
  /// when not given), for the current scene and every later one.
  void setScreenSize(Vec2 size, std::optional<Vec2> window = std::nullopt);
  Vec2 screenSize() const { return screenSize_; }

  /// The preference store given to every scene loaded from now on (borrowed; may be null).
  void setPreferenceStore(PreferenceStore* prefs) { prefs_ = prefs; }
  /// The data folder handed to scenes loaded from now on (not owned; may be null).
  void setDataFolder(DataFolder* data) { data_ = data; }

  /// Whether frames are drawn (they are, when there is a backend). Drawing only reads the
  /// scene, so a run that keeps one picture may leave every other frame undrawn.
  void setDrawing(bool on) { drawing_ = on; }

  /// Draws the whole next frame even if nothing in it changed (the window was exposed or
  /// resized). Otherwise a frame is drawn only where it differs from the last one drawn,
  /// and a frame that differs nowhere is not drawn or presented at all.
  void requestRedraw() { damage_.invalidate(); }
  /// Draws the scene as it stands without running a frame, as `frame` draws it (only what
  /// changed since the last draw, all of it after `requestRedraw`). While the app is paused
  /// no frames run, so this is how an exposed window gets its picture back.
  void repaint() { draw(); }
  /// Frames drawn and presented since the engine was made.
  long long framesDrawn() const { return framesDrawn_; }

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
  /// The synthesised sounds every scene of this engine draws on.
  SoundBank& sounds() { return sounds_; }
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
  // A load asked for and not begun; `progress` is set for a background load.
  struct LoadRequest {
    SceneBuilder builder;
    std::string name;
    int buildIndex = -1;
    std::shared_ptr<SceneLoadProgress> progress;
  };
  // A scene being built: awake held back, the build steps its builder left still to run.
  struct SceneBuild {
    std::unique_ptr<Scene> scene;
    std::deque<std::function<void()>> steps;
    int stepsDone = 0;  // the builder counts as the first
    std::shared_ptr<SceneLoadProgress> progress;
  };

  void requestLoad(const SceneBuilder& builder, std::string name, int buildIndex,
                   std::shared_ptr<SceneLoadProgress> progress = nullptr);
  /// One piece of load work, done where a frame ends: begin a requested load, run one
  /// build step of a background load, or swap in a finished build.
  void advanceLoad();
  void beginBuild(LoadRequest request);
  void runBuildStep();
  void activateBuild();
  void reportProgress();
  void runFixedSteps();
  void draw();
  void paint(const DrawList& list, const FrameView& view, Color clear, std::optional<PixelRect> area);

  SceneList scenes_;
  // Declared before the scene, so the scene (which borrows them) goes first.
  Fingers fingers_;
  KeyEvents keys_;
  std::unique_ptr<AudioDevice> audio_;
  SoundBank sounds_;
  std::unique_ptr<RenderBackend> renderer_;
  PreferenceStore* prefs_ = nullptr;
  DataFolder* data_ = nullptr;
  std::unique_ptr<Scene> scene_;
  std::optional<LoadRequest> request_;
  std::optional<SceneBuild> build_;
  SceneBuilder sceneBuilt_;
  Vec2 screenSize_{540.0f, 960.0f};
  Vec2 windowSize_{540.0f, 960.0f};
  Freeze focusFreeze_;
  bool appPaused_ = false;
  bool inFrame_ = false;
  bool loading_ = false;
  bool drawing_ = true;
  float accumulator_ = 0.0f;
  long long frames_ = 0;
  long long framesDrawn_ = 0;
  FrameDamage damage_;
  FrameCost cost_;
  std::optional<std::string> screenshotPath_;
  std::optional<bool> screenshotResult_;
};

}  // namespace engine
