#pragma once
// Handles: references to scene objects and components that turn empty the moment their
// target is destroyed, so "does it still exist" is a real check, never a dangling pointer.
// A handle that may be empty is tested (or read with `get`) before it is followed; where a
// rule says it cannot be empty, `required` checks the rule.

#include <cassert>
#include <memory>
#include <string_view>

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
  /// The target of a handle known to be set: a debug build stops on an empty one.
  T* operator->() const {
    assert(get() && "an empty handle was followed");
    return get();
  }
  /// As `operator->`.
  T& operator*() const {
    assert(get() && "an empty handle was dereferenced");
    return *get();
  }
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

/// Tells of a handle found empty where a rule says it cannot be: a debug build stops here, a
/// release build logs one error naming `what`, and the caller goes on without the target.
void reportEmptyHandle(std::string_view what);

/// The target of `handle`, which a rule says cannot be empty; nullptr, after
/// `reportEmptyHandle(what)`, when it is, so the caller skips its work instead of following it.
template <class T>
T* required(const Handle<T>& handle, std::string_view what) {
  T* target = handle.get();
  if (!target) reportEmptyHandle(what);
  return target;
}

}  // namespace engine
