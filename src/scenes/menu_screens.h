#pragma once
// The screens of the menu scene, each built by its own function and wired to the menu's
// components through `MenuRig`. Used by the menu scene's builder only.

#include "scenes/menu_scene.h"
#include "scenes/ui_factory.h"

namespace engine {
class SceneObject;
}

namespace blobfall {

class MapLoader;
class MenuNavigation;
class MotionGate;
class SettingsMenu;

/// The menu's components that the screens' controls call.
struct MenuRig {
  MapLoader& loader;
  MenuNavigation& navigation;
  SettingsMenu& settings;
  /// Stills the decorating animations under reduced motion.
  MotionGate& motion;
  /// The cosmetics the shop sells and the collection shows.
  CosmeticCatalogue cosmetics = kCosmetics;
};

/// A padlock `width` wide centred `at` the middle of `parent`, its body in `colour`.
void padlock(UiFactory& ui, engine::SceneObject& parent, engine::Vec2 at, float width, engine::Color colour);
/// The coin total in a pill at `place`, with a coin on its left.
engine::SceneObject& coinPill(UiFactory& ui, engine::SceneObject& parent, const UiPlace& place);
/// The title, the wallet, the current level, the play button and the way to every screen.
engine::SceneObject& buildMainScreen(UiFactory& ui, const MenuRig& rig);
/// A button per hand-made level, each locked until unlocked, and the unlock-all control.
engine::SceneObject& buildLevelSelect(UiFactory& ui, const MenuRig& rig);
/// Volumes, accessibility switches and the reset; the reset's confirmation is `dialog`.
engine::SceneObject& buildSettingsScreen(UiFactory& ui, const MenuRig& rig, engine::SceneObject*& dialog);
/// The tutorial overlay, hidden; `PreTutorial` decides whether it shows.
engine::SceneObject& buildTutorialOverlay(UiFactory& ui, const MenuRig& rig);
/// The loading screen, hidden; the loader shows it.
engine::SceneObject& buildLoadingScreen(UiFactory& ui, const MenuRig& rig);

}  // namespace blobfall
