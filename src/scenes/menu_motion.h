#pragma once
// The menu's small animations, on real time so they play while a window holds the game
// still: a gentle bob and a pop-in that ends in a breathing loop. Each is handed to the
// scene's motion gate, which stills it under reduced motion.

#include <functional>
#include <memory>

namespace engine {
class AnimationClip;
class SceneObject;
}  // namespace engine

namespace blobfall {
class MotionGate;
}

namespace blobfall::menu {

/// Bobs the object up and down by `height` canvas units about its place, every `seconds`.
void bob(engine::SceneObject& object, float height, float seconds, MotionGate& gate);
/// Pops the object in from small; `onLanding` runs as it reaches full size; it then breathes
/// gently for ever, in six steps a second.
void popIn(engine::SceneObject& object, std::function<void()> onLanding, MotionGate& gate);
/// Plays `clip` over and over on the object.
void loop(engine::SceneObject& object, std::shared_ptr<engine::AnimationClip> clip, MotionGate& gate);

}  // namespace blobfall::menu
