#include "scenes/menu_navigation.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/input/key_events.h"

namespace blobfall {

bool MenuNavigation::anyShown(const std::vector<engine::Handle<engine::SceneObject>>& objects) {
  for (const auto& object : objects)
    if (object && object->activeInHierarchy()) return true;
  return false;
}

void MenuNavigation::Open(const std::string& screenName) {
  engine::SceneObject* target = nullptr;
  for (const auto& screen : screens)
    if (screen && screen->name() == screenName) target = screen.get();
  if (!target) return;
  for (const auto& screen : screens)
    if (screen) screen->setActive(screen.get() == target);
}

void MenuNavigation::Back() {
  if (anyShown(overlays)) return;
  for (const auto& dialog : dialogs)
    if (dialog && dialog->activeInHierarchy()) {
      dialog->setActive(false);
      return;
    }
  for (const auto& screen : screens)
    if (screen) screen->setActive(false);
}

std::string MenuNavigation::current() const {
  for (const auto* group : {&overlays, &screens})
    for (const auto& object : *group)
      if (object && object->activeSelf()) return object->name();
  return mainScreen ? mainScreen->name() : "";
}

void MenuNavigation::update() {
  const engine::KeyEvents* keys = scene().context().keys;
  if (keys && keys->back) Back();
}

void MenuNavigation::lateUpdate() {
  const bool overlaid = anyShown(overlays);
  if (overlaid)
    for (const auto& screen : screens)
      if (screen) screen->setActive(false);
  if (mainScreen) mainScreen->setActive(!overlaid && !anyShown(screens));
}

}  // namespace blobfall
