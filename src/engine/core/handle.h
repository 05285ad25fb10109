#pragma once
// Handles: references to scene objects and components that turn empty the moment their
// target is destroyed, so "does it still exist" is a real check, never a dangling pointer.

#include <memory>

namespace engine {

/// Base of everything a handle can point at. Owns the liveness flag that handles observe.
class Tracked {
 public:
  Tracked() = default;
  virtual ~Tracked() { *alive_ = false; }
  Tracked(const Tracked&) = delete;
  Tracked& operator=(const Tracked&) = delete;

  /// False once destruction was requested (the object may still be in memory until frame end).
  bool alive() const { return *alive_; }

 protected:
  /// Marks the target destroyed: every handle to it reads empty from now on.
  void markDead() { *alive_ = false; }

 private:
  template <class T>
  friend class Handle;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

/// A weak reference to a `Tracked` target of type T. Empty by default.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(T* target) : target_(target) {  // NOLINT: implicit from a pointer, like a reference field
    if (target) alive_ = static_cast<const Tracked*>(target)->alive_;
  }
  Handle(T& target) : Handle(&target) {}  // NOLINT

  /// The target, or nullptr once it was destroyed.
  T* get() const { return alive_ && *alive_ ? target_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Handle& o) const { return get() == o.get(); }
  bool operator==(const T* o) const { return get() == o; }
  void reset() { *this = Handle(); }

 private:
  T* target_ = nullptr;
  // Shares the flag rather than watching it: the flag outlives its target while handles
  // remain, and reading it takes no atomic lock on the hot paths that follow handles.
  std::shared_ptr<bool> alive_;
};

}  // namespace engine
