/*
 * Creates interface elements in one scene, each on an object of its own. Images, texts and buttons
 * all go through `group`, which makes the object and its rectangle; the caller then adjusts the
 * returned component.
 */
#include "scenes/ui_factory.h"

#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace blobfall {

// The anchor, pivot and size are in place before the position, which is measured from them. A null
// parent makes a top-level object.
engine::SceneObject& UiFactory::group(const std::string& name, engine::SceneObject* parent, const UiPlace& place) {
  engine::SceneObject& object = scene_.createObject(name, parent);
  auto& rt = object.addComponent<engine::RectTransform>();
  rt.anchor = place.anchor;
  rt.pivot = place.pivot;
  rt.size = place.size;
  rt.setAnchoredPosition(place.position);
  return object;
}

// Images let taps through by default; a backdrop that must stop them sets `raycastTarget` itself.
engine::Image& UiFactory::image(const std::string& name, engine::SceneObject* parent, const UiPlace& place,
                                engine::Color color, engine::Shape shape) {
  auto& img = group(name, parent, place).addComponent<engine::Image>();
  img.color = color;
  img.shape = shape;
  img.raycastTarget = false;
  return img;
}

engine::Text& UiFactory::text(const std::string& name, engine::SceneObject* parent, const UiPlace& place,
                              const std::string& value, float fontSize, engine::Color color, bool bold) {
  auto& label = group(name, parent, place).addComponent<engine::Text>();
  label.text = value;
  label.fontSize = fontSize;
  label.color = color;
  label.bold = bold;
  return label;
}

// `onClick` may be null when the handler needs something built later.
engine::Button& UiFactory::button(const std::string& name, engine::SceneObject* parent, const UiPlace& place,
                                  const std::string& label, engine::Color color, std::function<void()> onClick) {
  auto& b = group(name, parent, place).addComponent<engine::Button>();
  b.label = label;
  b.color = color;
  b.onClick = std::move(onClick);
  return b;
}

}  // namespace blobfall
