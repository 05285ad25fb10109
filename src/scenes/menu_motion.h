#pragma once
// The menu's small animations, on real time so they play while a window holds the game
// still: a gentle bob, a breathing pulse, and a pop-in that ends in an idle loop.

#include <functional>

namespace engine {
class SceneObject;
}

namespace blobfall::menu {

/// Bobs the object up and down by `height` canvas units about its place, every `seconds`.
void bob(engine::SceneObject& object, float height, float seconds);
/// Pops the object in from small; `onLanding` runs as it reaches full size; with `idle` it
/// then breathes gently for ever.
void popIn(engine::SceneObject& object, std::function<void()> onLanding, bool idle);

}  // namespace blobfall::menu
