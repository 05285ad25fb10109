#pragma once
// A node of the scene: name, tag, active state, a transform in its parent's space, children,
// and the components that give it behaviour. Owned by its scene; refer to it by handle.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Scene;

class SceneObject : public Tracked {
 public:
  SceneObject(Scene& scene, std::string name);
  ~SceneObject() override;

  Scene& scene() const { return *scene_; }
  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }

  // --- Active state -------------------------------------------------------------------
  /// Shows or hides this object and, with it, its children; sends onEnable/onDisable.
  void setActive(bool active);
  bool activeSelf() const { return activeSelf_; }
  /// Active itself and every ancestor active.
  bool activeInHierarchy() const;

  // --- Transform (world units, degrees anticlockwise, scale factors) ---------------------
  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec3 p);
  float localRotation() const { return localRotation_; }
  void setLocalRotation(float degrees);
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s);

  Vec3 position() const;
  /// Moves the object so that its world position is `p` (z is kept as given).
  void setPosition(Vec3 p);
  /// World z rotation in degrees.
  float rotation() const;
  void setRotation(float degrees);
  /// World scale: the product of the scales up the hierarchy.
  Vec3 lossyScale() const;
  /// Local-to-world transform of the x/y plane.
  Affine2 localToWorld() const;
  Vec2 transformPoint(Vec2 local) const { return localToWorld().apply(local); }
  Vec2 inverseTransformPoint(Vec2 world) const { return localToWorld().inverse().apply(world); }
  /// Grows whenever this object's or an ancestor's transform changes.
  std::uint64_t transformVersion() const;

  // --- Hierarchy ---------------------------------------------------------------------
  SceneObject* parent() const { return parent_; }
  /// Reparents (nullptr: the scene's root); with `keepWorld` the world pose stays the same.
  void setParent(SceneObject* parent, bool keepWorld = true);
  const std::vector<SceneObject*>& children() const { return children_; }
  /// The first descendant (depth first) named `name`, or nullptr.
  SceneObject* findChild(const std::string& name) const;

  // --- Components --------------------------------------------------------------------
  /// Adds a component; its `awake` (and `onEnable` when active) runs at once, or when the
  /// enclosing template or scene build finishes.
  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    attach(std::move(owned));
    return ref;
  }
  /// The first component of type T (or derived), or nullptr.
  template <class T>
  T* getComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && c->alive()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && c->alive()) out.push_back(t);
    return out;
  }
  /// This object's, else the first descendant's component of type T.
  template <class T>
  T* getComponentInChildren() const {
    if (T* t = getComponent<T>()) return t;
    for (SceneObject* child : children_)
      if (T* t = child->getComponentInChildren<T>()) return t;
    return nullptr;
  }
  /// This object's, else the nearest ancestor's component of type T.
  template <class T>
  T* getComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent_)
      if (T* t = o->getComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Scene;
  friend class Component;  // setEnabled refreshes the enable state
  void attach(std::unique_ptr<Component> component);
  void refreshEnabled();
  void markDestroyedTree();
  void detachFromParent();

  Scene* scene_ = nullptr;
  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  Vec3 localPosition_{};
  float localRotation_ = 0.0f;
  Vec3 localScale_{1.0f, 1.0f, 1.0f};
  std::uint64_t version_ = 0;
  SceneObject* parent_ = nullptr;
  std::vector<SceneObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

/// Shows or hides an object that may be gone or was never linked; nothing happens then.
inline void setShown(SceneObject* object, bool shown) {
  if (object) object->setActive(shown);
}
inline void setShown(const Handle<SceneObject>& object, bool shown) { setShown(object.get(), shown); }

}  // namespace engine
