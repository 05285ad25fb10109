/*
 * Builds the screen where the player picks a level: a grid of buttons with numbers and best stars,
 * a cover on each for while it is locked, a note, and a button that unlocks everything. A tap on
 * an open level goes to the map loader, while a locked one is answered by its cover. The LevelList
 * and the note must exist before the buttons, because each StartLevel is given the list found on
 * the root and each cover keeps a pointer to the note.
 */
#include <memory>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "meta/add_cash.h"
#include "progress/level_list.h"
#include "progress/level_stars.h"
#include "progress/map_loader.h"
#include "progress/start_level.h"
#include "scenes/menu_navigation.h"
#include "scenes/menu_screens.h"
#include "scenes/menu_widgets.h"
#include "scenes/ui_window.h"

namespace blobfall {
namespace {

using engine::Shape;
using engine::Vec2;
using namespace menu;

constexpr int kFirstLevel = 2;
constexpr int kColumns = 3;
constexpr Vec2 kCell{290.0f, 196.0f};
// Distance between the middles of neighbouring tiles; with the cell's size it leaves gaps of 30
// across and 20 down.
constexpr Vec2 kPitch{320.0f, 216.0f};

// A padlock: the shackle is a ring whose lower half the body hides.
void padlock(UiFactory& ui, engine::SceneObject& parent, const UiPlace& place) {
  // The parts are fractions of the given size, so the padlock keeps its shape at any scale.
  const Vec2 s = place.size;
  engine::SceneObject& lock = ui.group("Padlock", &parent, place);
  const engine::Color metal{0.85f, 0.88f, 1.0f, 1.0f};
  ui.image("Shackle", &lock, {{0.5f, 0.5f}, {0.0f, -s.y * 0.2f}, {s.x * 0.72f, s.y * 0.8f}}, metal, Shape::Ring);
  engine::SceneObject& body =
      ui.image("Body", &lock, {{0.5f, 0.5f}, {0.0f, s.y * 0.18f}, {s.x, s.y * 0.64f}}, metal).object();
  ui.image("Keyhole", &body, {{0.5f, 0.5f}, {}, {s.x * 0.2f, s.y * 0.24f}}, {0.2f, 0.22f, 0.36f, 1.0f}, Shape::Circle);
}

// The lock wobbles side to side when a locked tile is tapped.
std::shared_ptr<engine::AnimatorController> shakeController() {
  auto shake = std::make_shared<engine::AnimationClip>();
  // The swings shrink from 22 to 8 and end at 0 after 0.4 seconds. The curve sets the position
  // itself, not an offset, so it suits only an object whose resting x is 0, as the cover's is.
  shake->setCurve("", engine::AnimProperty::LocalPositionX,
                  engine::AnimationCurve{{{0.0f, 0.0f}, {0.05f, 22.0f}, {0.15f, -20.0f}, {0.25f, 14.0f},
                                          {0.33f, -8.0f}, {0.4f, 0.0f}}});
  auto c = std::make_shared<engine::AnimatorController>();
  // Idle has no clip, so nothing moves until "Shake" is played, which then leads back to Idle.
  c->states = {{"Idle", nullptr, "", {}}, {"Shake", shake, "Idle", {}}};
  return c;
}

// The note under the tiles that says what opens a locked level; every tap on a locked tile
// shows it afresh.
engine::Text& lockedNote(UiFactory& ui, engine::SceneObject& root) {
  return fadingNote(ui, "LockedNote", &root, {{0.5f, 0.0f}, {0.0f, 1634.0f}, {960.0f, 56.0f}});
}

std::string opensAfter(int levelnr) {
  // Level 2 opens after "1 win", level 7 after "6 wins".
  const int wins = levelnr - 1;
  return "Level " + std::to_string(levelnr) + " opens after " + std::to_string(wins) + (wins == 1 ? " win" : " wins");
}

// What a locked level shows over its button: a dark tile with the number and a padlock. The
// button under it does not take fingers while locked, so the tile itself answers a tap: the
// lock shakes and the note says what opens it.
engine::SceneObject& lockCover(UiFactory& ui, engine::SceneObject& button, int levelnr, engine::Text& note) {
  engine::SceneObject& cover = card(ui, "Lock", &button, {{0.5f, 0.5f}, {}, kCell}, {0.13f, 0.14f, 0.27f, 1.0f}, 40.0f);
  ui.text("Number", &cover, {{0.5f, 0.5f}, {-38.0f, 0.0f}, {180.0f, 120.0f}}, std::to_string(levelnr), 84.0f,
          {0.6f, 0.64f, 0.85f, 1.0f}, true);
  padlock(ui, cover, {{0.5f, 0.5f}, {84.0f, 4.0f}, {56.0f, 68.0f}});
  auto& shake = cover.addComponent<engine::Animator>();
  // Unscaled time keeps the wobble running even when the game's time is stopped.
  shake.updateMode = engine::AnimatorUpdateMode::Unscaled;
  shake.setController(shakeController());
  // Fully transparent and as large as the tile, so a tap anywhere on the cover reaches it.
  engine::Button& tap = ui.button("LockTap", &cover, {{0.5f, 0.5f}, {}, kCell}, "", {0.0f, 0.0f, 0.0f, 0.0f}, nullptr);
  engine::Animator* wobble = &shake;
  engine::Text* shown = &note;
  // Read once, while the screen is built. With reduced motion the tap still shows the note, only
  // without the wobble.
  const bool still = window::reducedMotion(button.scene());
  tap.onClick = [wobble, shown, levelnr, still] {
    if (!still) wobble->play("Shake");
    shown->setText(opensAfter(levelnr));
    // The note may still be up from an earlier tap; switching it off and on is what starts it
    // over.
    shown->object().setActive(false);
    shown->object().setActive(true);
  };
  return cover;
}

void levelButton(UiFactory& ui, engine::SceneObject& root, const MenuRig& rig, int levelnr, engine::Text& note) {
  // Level 6 has slot 4, so column 1 and row 1: x = 540 + 320 * 0 = 540 and y = 420 + 216 = 636.
  // The columns lie at 220, 540 and 860, and the colours repeat after kBlobTypeCount tiles.
  const int slot = levelnr - kFirstLevel;
  const Vec2 at{540.0f + kPitch.x * static_cast<float>(slot % kColumns - 1),
                420.0f + kPitch.y * static_cast<float>(slot / kColumns)};
  const engine::Color colour = kBlobColours[static_cast<std::size_t>(slot % kBlobTypeCount)];
  MapLoader* loader = &rig.loader;
  engine::Button& button = ui.button("Level" + std::to_string(levelnr), &root, {{0.0f, 0.0f}, at, kCell}, "",
                                     colour, [loader, levelnr] { loader->PlayGame(levelnr); });
  ui.text("Number", &button.object(), {{0.5f, 0.5f}, {0.0f, -24.0f}, {kCell.x, 110.0f}}, std::to_string(levelnr),
          88.0f, {0.06f, 0.07f, 0.16f, 1.0f}, true);
  // The best stars won on the level, under its number.
  auto& best = button.object().addComponent<LevelStars>();
  best.levelnr = levelnr;
  for (int i = 0; i < 3; ++i)
    best.stars[static_cast<std::size_t>(i)] =
        ui.image("Star" + std::to_string(i + 1), &button.object(),
                 {{0.5f, 0.5f}, {56.0f * static_cast<float>(i - 1), 58.0f}, {50.0f, 50.0f}}, best.dim, Shape::Star);
  auto& level = button.object().addComponent<StartLevel>();
  level.levelnr = levelnr;
  // Found only because buildLevelSelect puts the list on the root before it makes the buttons.
  level.levelList = root.getComponent<LevelList>();
  level.lockImage = lockCover(ui, button.object(), levelnr, note);
}

}  // namespace

engine::SceneObject& buildLevelSelect(UiFactory& ui, const MenuRig& rig) {
  MenuNavigation& navigation = rig.navigation;
  const Page screen = page(ui, kLevelSelectScreen, "Levels", [&navigation] { navigation.Back(); });
  coinPill(ui, *screen.root, {{1.0f, 0.0f}, {-190.0f, 125.0f}, {320.0f, 96.0f}});
  ui.text("Caption", screen.root, {{0.5f, 0.0f}, {0.0f, 282.0f}, {900.0f, 60.0f}}, "Hand-made levels", 46.0f, kMuted);
  auto& levels = screen.root->addComponent<LevelList>();
  engine::Text& note = lockedNote(ui, *screen.root);
  for (int levelnr = kFirstLevel; levelnr <= AddCash::kLastLevel; ++levelnr)
    levelButton(ui, *screen.root, rig, levelnr, note);

  engine::Scene& scene = screen.root->scene();
  // Made without a handler, since the handler needs the AddCash that is added to this button's own
  // object below.
  engine::Button& unlock = ui.button("UnlockAllButton", screen.root, {{0.5f, 0.0f}, {0.0f, 1745.0f}, {760.0f, 150.0f}},
                                     "Unlock all levels", kGold, nullptr);
  unlock.labelColor = {0.2f, 0.12f, 0.02f, 1.0f};
  unlock.fontSize = 60.0f;
  auto& cash = unlock.object().addComponent<AddCash>();
  LevelList* list = &levels;
  unlock.onClick = [&cash, &scene, list] {
    // The order matters: the list is reloaded after addCash, and the buttons show their access
    // only once the list is fresh.
    cash.addCash(0);
    list->reload();
    for (StartLevel* level : scene.findAll<StartLevel>()) level->showAccess();
  };
  // The screen is handed back hidden, so it has to be activated to be seen.
  screen.root->setActive(false);
  return *screen.root;
}

}  // namespace blobfall
