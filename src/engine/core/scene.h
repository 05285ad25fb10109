#pragma once
// A scene: owns its objects (and through them every component), runs the frame phases in
// the engine's order, keeps the physics world and the per-type registries that engine
// modules use to find their components (animators, renderers, cameras).

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/prefab.h"
#include "engine/core/routine.h"
#include "engine/core/scene_object.h"

namespace engine {

class PhysicsWorld;
class Fingers;
struct KeyEvents;
class AudioDevice;
class Collider2D;
class PreferenceStore;
class DataFolder;
class SceneLoader;
class SoundBank;

/// What a scene borrows from the engine that runs it. Every pointer may be null in tests;
/// a scene then makes do (no fingers: no input; no audio: silent).
struct SceneContext {
  Fingers* fingers = nullptr;
  AudioDevice* audio = nullptr;
  /// The player's stored preferences and progress (null: nothing is stored).
  PreferenceStore* prefs = nullptr;
  /// The player's data folder, where the save files live (null: nothing is saved).
  DataFolder* data = nullptr;
  /// Loads other scenes (null in scenes built outside an engine).
  SceneLoader* loader = nullptr;
  /// The size of the game's letterboxed viewport in pixels (the headless runner uses the
  /// default size).
  Vec2 screenSize{540.0f, 960.0f};
  /// The whole window's drawable size in pixels; the viewport lies centred in it.
  Vec2 windowSize{540.0f, 960.0f};
  /// The keys pressed this frame (null in scenes built outside an engine).
  const KeyEvents* keys = nullptr;
  /// The engine's synthesised sounds, shared by every scene it runs (null: the scene keeps
  /// a bank of its own).
  SoundBank* sounds = nullptr;
};

class Scene {
 public:
  explicit Scene(SceneContext context = {}, std::string name = "scene", int buildIndex = -1);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  const SceneContext& context() const { return context_; }
  void setScreenSize(Vec2 size, Vec2 window) {
    context_.screenSize = size;
    context_.windowSize = window;
  }
  PhysicsWorld& physics() { return *physics_; }
  /// Where the scene's builders get their sounds: the engine's bank, or the scene's own.
  SoundBank& sounds() { return context_.sounds ? *context_.sounds : *ownSounds_; }

  // --- Objects -----------------------------------------------------------------------
  /// Creates an empty, active object at the origin under `parent` (nullptr: root).
  SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
  /// Copies a template: a root named "<template>(Clone)" at `position` with `rotation`
  /// degrees under `parent`, scaled by the template's scale, then built by the template.
  SceneObject& instantiate(const Prefab& prefab, Vec3 position, float rotation = 0.0f,
                           SceneObject* parent = nullptr);
  /// Destroys `object` and its children: handles turn empty now, memory goes at frame end.
  void destroy(SceneObject& object);
  /// The first live object with this name, or nullptr.
  SceneObject* find(const std::string& name) const;
  /// Live objects, roots and children alike, in creation order.
  std::vector<SceneObject*> objects() const;
  /// Every live component of type T on an object active in the hierarchy.
  template <class T>
  std::vector<T*> findAll() const {
    std::vector<T*> out;
    for (Component* c : components_)
      if (auto* t = dynamic_cast<T*>(c); t && c->isActiveAndEnabled()) out.push_back(t);
    return out;
  }

  /// Runs `build` with awake deferred until it returns, as a template build does; scene
  /// authoring code wraps its whole build in one of these so references are set first.
  void construct(const std::function<void()>& build);
  /// Holds back awake (and onEnable) of every component created from now on until
  /// `releaseAwake`, like one long `construct`: a scene built in the background stays inert
  /// (no freezes, sounds or registrations) until it becomes the running scene.
  void holdAwake() { ++constructionDepth_; }
  /// Ends a `holdAwake`; the components held back wake now, in creation order.
  void releaseAwake();

  // --- Routines ----------------------------------------------------------------------
  /// Resumes `step` once per frame after `update` until it returns false or `owner` is
  /// destroyed or disabled.
  void startRoutine(Component& owner, std::function<bool()> step);

  // --- Per-type registries -----------------------------------------------------------
  /// A list that engine modules keep of their components (an animator adds itself, say).
  template <class T>
  std::vector<T*>& registry() {
    auto& slot = registries_[std::type_index(typeid(T))];
    if (!slot) slot = std::make_unique<Registry<T>>();
    return static_cast<Registry<T>*>(slot.get())->items;
  }
  template <class T>
  void unregister(T* item) {
    auto& items = registry<T>();
    std::erase(items, item);
  }

  // --- Frame phases, in the engine's order -------------------------------------------
  void runFixedUpdate();
  /// Sends onTriggerEnter to both sides of every contact begun in the last physics step.
  void deliverTriggers();
  void runStart();
  void runUpdate();
  void runRoutines();
  void runLateUpdate();
  /// Frees destroyed objects.
  void flushDestroyed();
  /// Sends onApplicationPause to every live component.
  void sendApplicationPause(bool paused);

 private:
  friend class SceneObject;
  struct RegistryBase {
    virtual ~RegistryBase() = default;
  };
  template <class T>
  struct Registry : RegistryBase {
    std::vector<T*> items;
  };

  void componentAttached(Component& component);
  void awakeComponent(Component& component);
  void flushPendingAwake();
  /// Calls `handler` on the running components of `list`, dropping those that showed they
  /// leave it as it is (`skip`).
  void runHandler(std::vector<Component*>& list, void (Component::*handler)(), unsigned skip);

  SceneContext context_;
  std::string name_;
  int buildIndex_ = -1;
  std::unique_ptr<PhysicsWorld> physics_;
  /// Made only when the context brings no bank.
  std::unique_ptr<SoundBank> ownSounds_;
  std::vector<std::unique_ptr<SceneObject>> objects_;
  std::vector<Component*> components_;
  /// Per handler, the components that may override it, in creation order.
  std::vector<Component*> fixedUpdaters_;
  std::vector<Component*> updaters_;
  std::vector<Component*> lateUpdaters_;
  /// Components whose start has not run yet, in creation order.
  std::vector<Component*> unstarted_;
  std::vector<Component*> pendingAwake_;
  int constructionDepth_ = 0;
  bool destroyPending_ = false;
  std::vector<Routine> routines_;
  std::unordered_map<std::type_index, std::unique_ptr<RegistryBase>> registries_;
};

}  // namespace engine
