/*
 * Keeps a dark, nearly opaque veil in step with a set of menu pages. addShowerCurtain makes the
 * veil hidden and puts the component on a second object, so hiding the veil does not switch off
 * the update() that must show it again. That update() polls the pages and touches the veil only
 * when its state has to change.
 */
#include "scenes/shower_curtain.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/drawable.h"
#include "engine/render/sprite_renderer.h"
#include "presentation/full_screen_transform.h"
#include "scenes/menu_widgets.h"

namespace blobfall {

void ShowerCurtain::update() {
  if (!veil) return;
  bool anyShown = false;
  for (const auto& page : pages) anyShown = anyShown || (page && page->activeInHierarchy());
  if (veil->activeSelf() != anyShown) veil->setActive(anyShown);
}

ShowerCurtain& addShowerCurtain(engine::Scene& scene, std::vector<engine::Handle<engine::SceneObject>> pages) {
  engine::SceneObject& veil = scene.createObject("ShowerCurtain");
  // Over the middle of the view the menu's world is built for.
  if (const engine::Camera* camera = engine::Camera::main(scene)) {
    const engine::Vec3 at = camera->object().position();
    veil.setPosition({at.x, at.y, 0.0f});
  }
  auto& sprite = veil.addComponent<engine::SpriteRenderer>();
  sprite.shape = engine::Shape::Square;
  sprite.size = {1.0f, 1.0f};
  engine::Color night = menu::kNight;
  night.a = 0.88f;
  sprite.color = night;
  sprite.sortingOrder = ShowerCurtain::kOrder;
  veil.addComponent<FullScreenTransform>().KeepAspectRatio = false;
  veil.setActive(false);
  auto& keeper = scene.createObject("ShowerCurtainKeeper").addComponent<ShowerCurtain>();
  keeper.veil = veil;
  keeper.pages = std::move(pages);
  return keeper;
}

void standInFrontOfCurtain(engine::SceneObject& object) {
  // Adds to the present order instead of setting one, so parts keep their order among themselves:
  // 0 and 3 become 100 and 103, over the veil's 50. A second call would add another 100.
  for (engine::Drawable* drawable : object.getComponents<engine::Drawable>())
    drawable->sortingOrder += ShowerCurtain::kInFront;
  for (engine::SceneObject* child : object.children()) standInFrontOfCurtain(*child);
}

}  // namespace blobfall
