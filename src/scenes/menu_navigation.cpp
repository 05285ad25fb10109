/*
 * Decides which part of the menu shows and which controls react. Open and Back only switch screens
 * and dialogs on or off; lateUpdate then reads which objects are active and works out the rest. It
 * hides screens under an overlay, shows the main screen when no overlay or screen is up, and holds
 * the controls beneath a dialog. So a dialog or an overlay shown by setActive alone is handled
 * too.
 */
#include "scenes/menu_navigation.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/input/key_events.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"

namespace blobfall {
namespace {

// Turns an interactable control of `object` inert and remembers it.
template <class Control>
void holdControl(engine::SceneObject& object, std::vector<engine::Handle<Control>>& held) {
  Control* control = object.getComponent<Control>();
  // Controls that were already inert are left out, so the release does not switch on something
  // disabled for another reason.
  if (!control || !control->interactable) return;
  control->interactable = false;
  held.emplace_back(control);
}

template <class Control>
void releaseControls(std::vector<engine::Handle<Control>>& held) {
  for (const auto& control : held)
    if (control) control->interactable = true;
  held.clear();
}

}  // namespace

engine::SceneObject* MenuNavigation::firstShown(const Objects& objects) {
  for (const auto& object : objects)
    if (object && object->activeInHierarchy()) return object.get();
  return nullptr;
}

bool MenuNavigation::anyShown(const Objects& objects) { return firstShown(objects) != nullptr; }

void MenuNavigation::Open(const std::string& screenName) {
  engine::SceneObject* target = nullptr;
  for (const auto& screen : screens)
    if (screen && screen->name() == screenName) target = screen.get();
  // Checked before anything is hidden, so a wrong name leaves the current screen up.
  if (!target) return;
  for (const auto& screen : screens)
    if (screen) screen->setActive(screen.get() == target);
}

void MenuNavigation::Back() {
  if (anyShown(overlays)) return;
  if (engine::SceneObject* dialog = firstShown(dialogs)) {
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
  engine::SceneObject* dialog = firstShown(dialogs);
  // Acts only when the dialog changes. Going straight from one dialog to another first frees the
  // held controls, then holds again for the new one.
  if (dialog == heldFor_.get()) return;
  releaseHeld();
  heldFor_ = dialog;
  if (!dialog) return;
  for (const auto& screen : screens)
    if (screen && screen->activeInHierarchy()) hold(*screen, *dialog);
}

void MenuNavigation::hold(engine::SceneObject& object, const engine::SceneObject& dialog) {
  // The dialog may sit inside the screen, so the walk skips it and all below it.
  if (&object == &dialog) return;
  holdControl(object, heldButtons_);
  holdControl(object, heldSliders_);
  for (engine::SceneObject* child : object.children()) hold(*child, dialog);
}

void MenuNavigation::releaseHeld() {
  releaseControls(heldButtons_);
  releaseControls(heldSliders_);
}

}  // namespace blobfall
