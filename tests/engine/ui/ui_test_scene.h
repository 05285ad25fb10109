#pragma once
// A scene with fingers and a canvas on a 540×960 viewport (half the reference resolution),
// stepped one frame at a time.

#include <memory>

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/input/fingers.h"
#include "engine/ui/canvas.h"

namespace engine {

class UiTestScene {
 public:
  UiTestScene() {
    Time::reset();
    SceneContext context;
    context.fingers = &fingers;
    context.screenSize = {540.0f, 960.0f};
    scene = std::make_unique<Scene>(context);
    canvas = &scene->createObject("Canvas").addComponent<Canvas>();
    fingers.setGuiHitTest([this](Vec2 p) { return Canvas::hitTest(*scene, p); });
  }
  /// Adds an element of type T on a new child of the canvas.
  template <class T>
  T& add(const char* name = "element") {
    return scene->createObject(name, &canvas->object()).addComponent<T>();
  }
  /// Runs one frame's update with the fingers as they are now, then starts the next frame.
  void frame() {
    Time::beginFrame(1.0f / 60.0f);
    scene->runStart();
    scene->runUpdate();
    fingers.beginFrame();
  }
  /// Canvas units to viewport pixels (the canvas is drawn at half size).
  static Vec2 px(Vec2 canvasPoint) { return canvasPoint * 0.5f; }

  Fingers fingers;
  std::unique_ptr<Scene> scene;
  Canvas* canvas = nullptr;
};

}  // namespace engine
