#pragma once
// Routines: a step function resumed once per frame, after the components' update, until it
// reports that it is done or its owner goes away.

#include <functional>

#include "engine/core/handle.h"

namespace engine {

class Component;

/// A routine in progress. `step` returns true to be resumed next frame, false when finished.
struct Routine {
  Handle<Component> owner;
  std::function<bool()> step;
};

}  // namespace engine
