/*
 * Carries components from creation through wake-up, start and the frame phases to freeing. A new
 * component joins the phase lists and wakes at once, or when the outermost construction ends;
 * runStart then starts it, and only started, live components get the per-frame handlers.
 * Destroying marks a tree as gone but leaves its memory until flushDestroyed, so raw pointers in
 * the lists stay valid during a phase. Handlers may add components, so loops over these lists use
 * indices with a fixed count or swap the list out first.
 */
#include "engine/core/scene.h"

#include <algorithm>

#include "engine/audio/sound_bank.h"
#include "engine/core/log.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/collider_2d.h"

namespace engine {

Scene::Scene(SceneContext context, std::string name, int buildIndex)
    : context_(context), name_(std::move(name)), buildIndex_(buildIndex),
      physics_(std::make_unique<PhysicsWorld>()),
      ownSounds_(context.sounds ? nullptr : std::make_unique<SoundBank>()) {}

Scene::~Scene() {
  for (auto& object : objects_)
    if (!object->parent_) object->markDestroyedTree();
  routines_.clear();
  components_.clear();
  fixedUpdaters_.clear();
  updaters_.clear();
  lateUpdaters_.clear();
  unstarted_.clear();
  // Children first, so no object outlives the parent pointer it holds.
  while (!objects_.empty()) objects_.pop_back();
  // The physics world goes last, so it still exists while components are being destroyed.
  physics_.reset();
}

SceneObject& Scene::createObject(std::string name, SceneObject* parent) {
  objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
  SceneObject& object = *objects_.back();
  if (parent) object.setParent(parent, false);
  return object;
}

SceneObject& Scene::instantiate(const Prefab& prefab, Vec3 position, float rotation, SceneObject* parent) {
  SceneObject* root = nullptr;
  construct([&] {
    root = &createObject(prefab.name + "(Clone)", parent);
    root->setLocalScale(prefab.scale);
    // The parent is already set here, because this takes a world position that depends on it.
    root->setPosition(position);
    root->setRotation(rotation);
    if (prefab.build) prefab.build(*root);
  });
  return *root;
}

void Scene::destroy(SceneObject& object) {
  if (!object.alive()) return;
  object.markDestroyedTree();
  destroyPending_ = true;
}

SceneObject* Scene::find(const std::string& name) const {
  for (const auto& object : objects_)
    if (object->alive() && object->name() == name) return object.get();
  return nullptr;
}

std::vector<SceneObject*> Scene::objects() const {
  std::vector<SceneObject*> out;
  for (const auto& object : objects_)
    if (object->alive()) out.push_back(object.get());
  return out;
}

void Scene::construct(const std::function<void()>& build) {
  holdAwake();
  build();
  releaseAwake();
}

void Scene::releaseAwake() {
  // Only the outermost release wakes anything: a template instantiated inside a scene build takes
  // the depth from 2 to 1, and its components wait for the build's own release.
  if (--constructionDepth_ == 0) flushPendingAwake();
}

void Scene::componentAttached(Component& component) {
  components_.push_back(&component);
  fixedUpdaters_.push_back(&component);
  updaters_.push_back(&component);
  lateUpdaters_.push_back(&component);
  unstarted_.push_back(&component);
  if (constructionDepth_ > 0)
    pendingAwake_.push_back(&component);
  else
    awakeComponent(component);
}

void Scene::awakeComponent(Component& component) {
  if (component.awoken_ || !component.alive()) return;
  // Set before the call, so a nested flush cannot wake the component twice.
  component.awoken_ = true;
  component.awake();
  // Checked after awake, which may itself have disabled the component or hidden its object.
  if (component.isActiveAndEnabled() && !component.live_) {
    component.live_ = true;
    component.onEnable();
  }
}

void Scene::flushPendingAwake() {
  // Awake may build more objects; take the list each round until it stays empty.
  while (!pendingAwake_.empty()) {
    std::vector<Component*> batch;
    // The swap leaves the member list empty, so an awake that instantiates a template can fill and
    // flush it without disturbing this loop.
    batch.swap(pendingAwake_);
    for (Component* c : batch) awakeComponent(*c);
  }
}

void Scene::startRoutine(Component& owner, std::function<bool()> step) {
  routines_.push_back(Routine{Handle<Component>(owner), std::move(step)});
}

void Scene::runHandler(std::vector<Component*>& list, void (Component::*handler)(), unsigned skip) {
  // Components added during the pass wait for the next frame, as their start has not run.
  const std::size_t count = list.size();
  // Compacts the list in place. If B of A, B, C drops out and adds D meanwhile, count is 3 and
  // kept ends at 2; erasing index 2 leaves A, C, D.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = list[i];
    // `live_` follows every change of the enable state, so no walk up the parents is needed.
    if (c->started_ && c->live_) {
      (c->*handler)();
      // Read after the call, so a component gets the handler at least once before it can leave the
      // list.
      if (c->skipped_ & skip) continue;
    }
    list[kept++] = c;
  }
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(kept), list.begin() + static_cast<std::ptrdiff_t>(count));
}

void Scene::runFixedUpdate() {
  runHandler(fixedUpdaters_, &Component::fixedUpdate, Component::kSkipsFixedUpdate);
}

void Scene::deliverTriggers() {
  for (const TriggerContact& contact : physics_->takeTriggerContacts()) {
    Collider2D* trigger = contact.trigger.get();
    Collider2D* other = contact.other.get();
    // A handler run for an earlier contact may have destroyed either side, which empties its
    // handle.
    if (!trigger || !other) continue;
    for (Component* c : trigger->object().getComponents<Component>())
      if (c->started_ && c->isActiveAndEnabled() && other->alive()) c->onTriggerEnter(*other);
    for (Component* c : other->object().getComponents<Component>())
      if (c->started_ && c->isActiveAndEnabled() && trigger->alive()) c->onTriggerEnter(*trigger);
  }
}

void Scene::runStart() {
  // Only components that have not started are looked at: a start may add more, which start
  // in the same pass; hidden ones wait in the list until they are shown.
  bool again = true;
  while (again) {
    again = false;
    std::vector<Component*> waiting;
    waiting.swap(unstarted_);
    for (Component* c : waiting) {
      if (!c->alive()) continue;
      if (!c->awoken_ || !c->live_) {
        // Putting a component back does not set `again`, so the loop ends after a pass that starts
        // nothing. A component shown by another's start is still picked up in the next pass.
        unstarted_.push_back(c);
        continue;
      }
      c->started_ = true;
      c->start();
      again = true;
    }
  }
}

void Scene::runUpdate() {
  runHandler(updaters_, &Component::update, Component::kSkipsUpdate);
}

void Scene::runRoutines() {
  const std::size_t count = routines_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* owner = routines_[i].owner.get();
    if (!routines_[i].step) continue;
    if (!owner || !owner->isActiveAndEnabled()) {
      // Disabling the owner ends the routine for good; enabling it again does not resume it. The
      // entry is only emptied here, which keeps the indices valid until the erase below.
      routines_[i].step = nullptr;
      continue;
    }
    auto step = routines_[i].step;  // the routine may start others and grow the list
    if (!step()) routines_[i].step = nullptr;
  }
  std::erase_if(routines_, [](const Routine& r) { return !r.step; });
}

void Scene::runLateUpdate() {
  runHandler(lateUpdaters_, &Component::lateUpdate, Component::kSkipsLateUpdate);
}

void Scene::flushDestroyed() {
  if (!destroyPending_) return;
  // Lowered first, so a destroy requested while objects are being freed stays pending for the next
  // flush.
  destroyPending_ = false;
  const auto gone = [](Component* c) { return !c->object().alive(); };
  // The lists are purged before any object is freed, since the test reads each component's object.
  std::erase_if(components_, gone);
  std::erase_if(fixedUpdaters_, gone);
  std::erase_if(updaters_, gone);
  std::erase_if(lateUpdaters_, gone);
  std::erase_if(pendingAwake_, gone);
  std::erase_if(unstarted_, gone);
  // Only the top of a destroyed tree can have a live parent, whose child list must not keep a
  // dangling pointer.
  for (auto& object : objects_)
    if (!object->alive() && object->parent_ && object->parent_->alive()) object->detachFromParent();
  // Children are freed before their parents: walk from the newest object back.
  for (auto it = objects_.rbegin(); it != objects_.rend(); ++it)
    if (!(*it)->alive()) it->reset();
  std::erase_if(objects_, [](const std::unique_ptr<SceneObject>& o) { return !o; });
}

void Scene::sendApplicationPause(bool paused) {
  const std::size_t count = components_.size();
  for (std::size_t i = 0; i < count; ++i)
    if (components_[i]->alive() && components_[i]->awoken_) components_[i]->onApplicationPause(paused);
}

}  // namespace engine
