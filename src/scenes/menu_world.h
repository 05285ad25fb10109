#pragma once
// The menu's world behind its screens: the camera, a background that fills the screen, the
// blob shower falling behind a line of hills, a few drifting lights and falling stars. The
// moving parts go to the motion gate, so reduced motion shows a still sky with no shower.

namespace engine {
class Scene;
}

namespace blobfall {

class MotionGate;

void buildMenuWorld(engine::Scene& scene, MotionGate& gate);

}  // namespace blobfall
