#pragma once
// Small helpers for authoring user interface in scene code: panels, labels, icons and
// buttons placed on the 1080×1920 canvas (origin top left, y down).

#include <functional>
#include <string>

#include "engine/core/math.h"
#include "engine/render/drawable.h"

namespace engine {
class Button;
class Image;
class Scene;
class SceneObject;
class Text;
}  // namespace engine

namespace blobfall {

/// Where an element sits: a point of its parent (anchor, 0..1), its own pivot placed there
/// plus `position`, and its size in canvas units.
struct UiPlace {
  engine::Vec2 anchor{0.5f, 0.5f};
  engine::Vec2 position{};
  engine::Vec2 size{100.0f, 100.0f};
  engine::Vec2 pivot{0.5f, 0.5f};
};

/// A place hung from the top centre of the parent, `position` measured from there.
inline UiPlace fromTop(engine::Vec2 position, engine::Vec2 size) { return {{0.5f, 0.0f}, position, size}; }
/// A place measured from the centre of the parent.
inline UiPlace centred(engine::Vec2 position, engine::Vec2 size) { return {{0.5f, 0.5f}, position, size}; }

class UiFactory {
 public:
  explicit UiFactory(engine::Scene& scene) : scene_(scene) {}

  engine::SceneObject& group(const std::string& name, engine::SceneObject* parent, const UiPlace& place);
  engine::Image& image(const std::string& name, engine::SceneObject* parent, const UiPlace& place, engine::Color color,
                       engine::Shape shape = engine::Shape::RoundedRect);
  engine::Text& text(const std::string& name, engine::SceneObject* parent, const UiPlace& place, const std::string& value,
                     float fontSize, engine::Color color, bool bold = false);
  engine::Button& button(const std::string& name, engine::SceneObject* parent, const UiPlace& place,
                         const std::string& label, engine::Color color, std::function<void()> onClick);

 private:
  engine::Scene& scene_;
};

}  // namespace blobfall
