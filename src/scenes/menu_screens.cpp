/*
 * Builds the main screen and the loading screen, along with the padlock and coin pill that other
 * screens can share. The builders place images, texts and buttons by an anchor and an offset on a
 * canvas of 1080 by 1920 units, under one root per screen. Texts that change start empty and are
 * filled by a component on them or by the map loader. Taps go through callbacks to the loader or
 * the navigation, which are reached through the rig.
 */
#include "scenes/menu_screens.h"

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/audio/sound_bank.h"
#include "engine/audio/synth.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "meta/get_total_score.h"
#include "meta/get_total_wins.h"
#include "meta/shop_lock.h"
#include "play/control_names.h"
#include "presentation/snowflake.h"
#include "progress/current_level.h"
#include "progress/map_loader.h"
#include "scenes/menu_motion.h"
#include "scenes/menu_navigation.h"
#include "scenes/menu_widgets.h"

namespace blobfall {
namespace {

using engine::Shape;
using engine::Vec2;
using namespace menu;

// A pill with an icon on its left and a number, kept by `Label`.
template <class Label>
engine::SceneObject& counterPill(UiFactory& ui, engine::SceneObject& parent, const char* name, const UiPlace& place) {
  // The pill object gets the name with "Pill" added, while the plain name goes to the text inside.
  // Measures follow the pill's height: at 400 by 110 the text starts 117.7 units from the left and
  // is 268 wide, which leaves room for the icon before it and about 14 units after it.
  engine::SceneObject& pill = ui.image(name + std::string("Pill"), &parent, place, kBand).object();
  const float h = place.size.y;
  engine::Text& label =
      ui.text(name, &pill, {{0.0f, 0.5f}, {h * 1.07f, 0.0f}, {place.size.x - h * 1.2f, h * 0.82f}, {0.0f, 0.5f}}, "",
              h * 0.53f, kInk, true);
  // Aligned left, the number grows away from the icon as it gains digits.
  label.alignment = engine::TextAlign::Left;
  label.object().addComponent<Label>();
  return pill;
}

// The two pills mirror each other: the coins are anchored to the left edge and the wins to the
// right. On a canvas 1080 wide they span 40 to 440 and 640 to 1040.
void buildTopBar(UiFactory& ui, engine::SceneObject& root) {
  coinPill(ui, root, {{0.0f, 0.0f}, {240.0f, 105.0f}, {400.0f, 110.0f}});
  engine::SceneObject& wins =
      counterPill<GetTotalWins>(ui, root, "WinsTotal", {{1.0f, 0.0f}, {-240.0f, 105.0f}, {400.0f, 110.0f}});
  // The badge repeats by hand the proportions `coinPill` uses for its coin: at height 110 those
  // give an offset of 61.6 and a size of 83.6, rounded here to 62 and 84. If the pill's height
  // changes, these numbers must change too.
  engine::SceneObject& badge =
      ui.image("Badge", &wins, {{0.0f, 0.5f}, {62.0f, 0.0f}, {84.0f, 84.0f}}, {0.5f, 0.3f, 0.95f, 1.0f}, Shape::Circle)
          .object();
  ui.image("Star", &badge, {{0.5f, 0.5f}, {}, {60.0f, 60.0f}}, kGold, Shape::Star);
}

// Two layers share one envelope. `buildTitle` puts the resulting clip on the title's audio source.
engine::SoundRecipe landingSound() {
  const engine::Envelope plop{0.003f, 0.06f, 0.4f, 0.08f};
  return {"title-plop", {{engine::Waveform::Sine, 520.0f, 180.0f, 0.16f, 0.6f, 0.0f, plop},
                         {engine::Waveform::Triangle, 1040.0f, 700.0f, 0.1f, 0.2f, 0.02f, plop}}};
}

void buildTitle(UiFactory& ui, engine::SceneObject& root, const MenuRig& rig) {
  ui.image("TitleGlow", &root, {{0.5f, 0.0f}, {0.0f, 480.0f}, {1200.0f, 820.0f}}, {0.45f, 0.3f, 0.95f, 0.5f},
           Shape::Glow);
  // The faces and the lettering hang from one group so that `popIn` moves them as one piece; the
  // glow and the tagline hang from the root and stay out of it. Order in the group is depth: three
  // blobs peep out from behind the word, and the green one, made last, sits in front of it.
  engine::SceneObject& title = ui.group("Title", &root, {{0.5f, 0.0f}, {0.0f, 500.0f}, {1000.0f, 300.0f}});
  blobFace(ui, "BlueBlob", &title, {{0.5f, 0.5f}, {-330.0f, -150.0f}, {150.0f, 150.0f}}, kBlobColours[0], {0.7f, 0.6f});
  blobFace(ui, "YellowBlob", &title, {{0.5f, 0.5f}, {40.0f, -175.0f}, {112.0f, 112.0f}}, kBlobColours[1],
           {-0.3f, 0.9f});
  blobFace(ui, "RedBlob", &title, {{0.5f, 0.5f}, {345.0f, -140.0f}, {168.0f, 168.0f}}, kBlobColours[3], {-0.8f, 0.5f});
  // The shadow is the same word at the same size, shifted 8 right and 14 down. It must be made
  // before the white word, or it would cover it.
  ui.text("Shadow", &title, {{0.5f, 0.5f}, {8.0f, 14.0f}, {1000.0f, 260.0f}}, "Blobfall", 214.0f,
          {0.2f, 0.12f, 0.5f, 1.0f}, true);
  ui.text("Word", &title, {{0.5f, 0.5f}, {}, {1000.0f, 260.0f}}, "Blobfall", 214.0f, kInk, true);
  blobFace(ui, "GreenBlob", &title, {{0.5f, 0.5f}, {-70.0f, 150.0f}, {96.0f, 96.0f}}, kBlobColours[2], {0.2f, -0.8f});
  // The source needs its clip before the landing callback asks the `Snowflake` beside it to play.
  auto& plop = title.addComponent<engine::AudioSource>();
  plop.clip = title.scene().sounds().clip(landingSound());
  auto& flake = title.addComponent<Snowflake>();
  popIn(
      title, [&flake] { flake.PlaySound(); }, rig.motion);
  // `slideInTagline` looks this object up by name under the main screen, so renaming it would
  // silently end the slide.
  ui.text("Tagline", &root, {{0.5f, 0.0f}, {0.0f, 735.0f}, {960.0f, 70.0f}}, "Drop every blob in its colour!", 50.0f,
          kMuted);
}

void buildPlayArea(UiFactory& ui, engine::SceneObject& root, const MenuRig& rig) {
  engine::SceneObject& levelCard = card(ui, "LevelCard", &root, {{0.5f, 0.0f}, {0.0f, 940.0f}, {520.0f, 190.0f}});
  ui.text("Caption", &levelCard, {{0.5f, 0.5f}, {0.0f, -48.0f}, {480.0f, 60.0f}}, "LEVEL", 44.0f, kMuted, true);
  // Left empty here; the `CurrentLevel` component on the same object supplies the number.
  engine::Text& level =
      ui.text("CurrentLevel", &levelCard, {{0.5f, 0.5f}, {0.0f, 24.0f}, {480.0f, 110.0f}}, "", 104.0f, kGold, true);
  level.object().addComponent<CurrentLevel>();

  ui.image("PlayGlow", &root, {{0.5f, 0.0f}, {0.0f, 1180.0f}, {1000.0f, 520.0f}}, {0.3f, 0.9f, 0.5f, 0.35f},
           Shape::Glow);
  // Capturing this reference by reference binds the callback to the loader itself, not to the
  // local name, so it stays valid after this function returns.
  MapLoader& loader = rig.loader;
  engine::Button& play = ui.button(kPlayButton, &root, {{0.5f, 0.0f}, {0.0f, 1180.0f}, {680.0f, 210.0f}}, "PLAY", kGo,
                                   [&loader] { loader.Play(); });
  play.fontSize = 112.0f;
  // The null callback means the button lands without a sound, leaving the title's plop on its own.
  popIn(play.object(), nullptr, rig.motion);

  MenuNavigation& navigation = rig.navigation;
  // Offsets are from the middle of the screen: at 420 wide, buttons centred on -225 and 225 leave
  // a gap of 30 between them.
  const struct {
    const char* name;
    const char* label;
    const char* screen;
    float x;
  } row[] = {{"LevelsButton", "Levels", kLevelSelectScreen, -225.0f},
             {"SettingsButton", "Settings", kSettingsScreen, 225.0f}};
  for (const auto& entry : row) {
    // The callback keeps its own copy of the name, because `entry` refers to an array that is gone
    // by the time the button is tapped.
    const std::string screen = entry.screen;
    ui.button(entry.name, &root, {{0.5f, 0.0f}, {entry.x, 1420.0f}, {420.0f, 140.0f}}, entry.label, kButton,
              [&navigation, screen] { navigation.Open(screen); })
        .fontSize = 60.0f;
  }
}

// The shop's padlock over its button and the level it opens at, while it is closed.
void lockUntilLevel(UiFactory& ui, engine::SceneObject& root, engine::Button& button, float x) {
  // The lock is a child of the shop button and matches its 160 units, so it covers the icon. `x`
  // must be the button's own centre from the left edge, since the level text hangs from the root
  // and lines up with the button through it.
  engine::SceneObject& lock = ui.group("Lock", &button.object(), {{0.5f, 0.5f}, {}, {160.0f, 160.0f}});
  ui.image("Shade", &lock, {{0.5f, 0.5f}, {}, {160.0f, 160.0f}}, {0.05f, 0.05f, 0.12f, 0.6f}, Shape::Circle);
  padlock(ui, lock, {0.0f, -4.0f}, 76.0f, kGold);
  engine::Text& closed = ui.text("ShopClosedText", &root, {{0.0f, 0.0f}, {x, 1805.0f}, {220.0f, 44.0f}},
                                 "Level " + std::to_string(ShopLock::kOpensAtLevel), 32.0f, kGold, true);
  auto& gate = root.addComponent<ShopLock>();
  gate.ShopBtn = button;
  gate.ShopClosedText = closed.object();
  gate.Lock = lock;
  // The closed button takes no fingers, so its lock answers a tap: a note says when the shop
  // opens.
  engine::Text& note = fadingNote(ui, "ShopClosedNote", &root, {{0.5f, 0.0f}, {0.0f, 1535.0f}, {960.0f, 56.0f}});
  gate.ClosedNote = note;
  ShopLock* tell = &gate;
  // The tap area is a fully transparent button. As a child of the lock it is shown and hidden with
  // it, so an open shop's button is not left under it.
  ui.button("ShopLockTap", &lock, {{0.5f, 0.5f}, {}, {160.0f, 160.0f}}, "", {0.0f, 0.0f, 0.0f, 0.0f},
            [tell] { tell->TellWhenOpen(); });
}

// The places of the menu: a round button each, with its icon and its name underneath.
void buildPlaces(UiFactory& ui, engine::SceneObject& root, const MenuRig& rig) {
  // `screen` must equal the object name of a screen registered with the navigation. `Open` ignores
  // unknown names, so a misspelt one gives a button that does nothing.
  const struct {
    const char* screen;
    const char* label;
    Shape icon;
    engine::Color colour;
  } places[] = {
      {"Shop", "Shop", Shape::Diamond, {0.45f, 0.85f, 1.0f, 1.0f}},
      {"Collection", "Collection", Shape::Star, kGold},
      {"Missions", "Missions", Shape::Triangle, {1.0f, 0.6f, 0.3f, 1.0f}},
      {"DailyReward", "Daily", Shape::RoundedRect, {1.0f, 0.45f, 0.75f, 1.0f}},
      {"QuickCoins", "Coins", Shape::Circle, {0.95f, 0.7f, 0.15f, 1.0f}},
  };
  MenuNavigation& navigation = rig.navigation;
  for (std::size_t i = 0; i < std::size(places); ++i) {
    const auto& place = places[i];
    // Centres run 140, 340, 540, 740, 940, which is symmetrical about the middle of a 1080 canvas,
    // with 40 units between buttons 160 wide. A sixth place would need a new spacing.
    const float x = 140.0f + 200.0f * static_cast<float>(i);
    const std::string screen = place.screen;
    engine::Button& button =
        ui.button(place.screen + std::string("Button"), &root, {{0.0f, 0.0f}, {x, 1640.0f}, {160.0f, 160.0f}}, "",
                  kButton, [&navigation, screen] { navigation.Open(screen); });
    button.shape = Shape::Circle;
    ui.image("Icon", &button.object(), {{0.5f, 0.5f}, {}, {84.0f, 84.0f}}, place.colour, place.icon);
    ui.text("Label", &root, {{0.0f, 0.0f}, {x, 1755.0f}, {200.0f, 60.0f}}, place.label, 40.0f, kMuted, true);
    // Called after the icon is made, so the shade and padlock lie over it.
    if (screen == "Shop") lockUntilLevel(ui, root, button, x);
  }
}

}  // namespace

// `at` is the centre of the body, not of the whole lock: the shackle reaches 0.88 of the width
// above it and the body 0.38 below. At width 76 that is about 67 up and 29 down. The ring is made
// first so that the body hides its lower part and leaves an arch.
void padlock(UiFactory& ui, engine::SceneObject& parent, Vec2 at, float width, engine::Color colour) {
  const float w = width;
  ui.image("Shackle", &parent, {{0.5f, 0.5f}, at + Vec2{0.0f, -0.47f * w}, {0.74f * w, 0.82f * w}}, kInk, Shape::Ring);
  ui.image("Body", &parent, {{0.5f, 0.5f}, at + Vec2{0.0f, 0.0f}, {w, 0.76f * w}}, colour);
  ui.image("Keyhole", &parent, {{0.5f, 0.5f}, at, {0.18f * w, 0.3f * w}}, kNight, Shape::Capsule);
}

// The coin scales with the pill: at height 110 it is 83.6 wide and centred at 61.6, so it ends at
// 103.4, short of the number's start at 117.7.
engine::SceneObject& coinPill(UiFactory& ui, engine::SceneObject& parent, const UiPlace& place) {
  engine::SceneObject& pill = counterPill<GetTotalScore>(ui, parent, "CoinTotal", place);
  const float h = place.size.y;
  coinIcon(ui, &pill, {{0.0f, 0.5f}, {h * 0.56f, 0.0f}, {h * 0.76f, h * 0.76f}});
  return pill;
}

// The parts share one root, so the navigation can hide the whole main screen through a single
// handle.
engine::SceneObject& buildMainScreen(UiFactory& ui, const MenuRig& rig) {
  engine::SceneObject& root = ui.group("MainScreen", nullptr, {{0.5f, 0.5f}, {}, {1080.0f, 1920.0f}});
  buildTopBar(ui, root);
  buildTitle(ui, root, rig);
  buildPlayArea(ui, root, rig);
  buildPlaces(ui, root, rig);
  return root;
}

engine::SceneObject& buildLoadingScreen(UiFactory& ui, const MenuRig& rig) {
  // The cover is opaque and as large as the canvas, so nothing of the menu shows through while a
  // level loads.
  engine::Image& cover =
      ui.image("LoadingScreen", nullptr, {{0.5f, 0.5f}, {}, {1080.0f, 1920.0f}}, kNight, Shape::Square);
  cover.raycastTarget = true;
  engine::SceneObject& root = cover.object();
  ui.image("Glow", &root, {{0.5f, 0.0f}, {0.0f, 760.0f}, {1000.0f, 1000.0f}}, {0.3f, 0.45f, 0.95f, 0.4f}, Shape::Glow);
  engine::SceneObject& blob =
      blobFace(ui, "Blob", &root, {{0.5f, 0.0f}, {0.0f, 740.0f}, {260.0f, 260.0f}}, kBlobColours[2], {0.0f, 0.8f});
  bob(blob, 70.0f, 0.9f, rig.motion);
  engine::Text& name =
      ui.text("LevelName", &root, {{0.5f, 0.0f}, {0.0f, 1020.0f}, {960.0f, 150.0f}}, "", 124.0f, kInk, true);
  // The slider sits on a bare group and gets its three colours directly, with no images of its own
  // to set up.
  auto& slider =
      ui.group("Slider", &root, {{0.5f, 0.0f}, {0.0f, 1170.0f}, {760.0f, 84.0f}}).addComponent<engine::Slider>();
  slider.trackColor = {1.0f, 1.0f, 1.0f, 0.16f};
  slider.fillColor = kGo;
  slider.knobColor = kInk;
  ui.text("Hint", &root, {{0.5f, 0.0f}, {0.0f, 1270.0f}, {960.0f, 70.0f}}, "Loading\u2026", 50.0f, kMuted);
  // The loader works on these three through what it is given here, so they must be set before PLAY
  // can be tapped.
  rig.loader.slider = slider;
  rig.loader.levelName = name;
  rig.loader.loadingScreen = root;
  // Hidden last, with its parts attached, so activating the root brings up the cover, blob, name
  // and slider together.
  root.setActive(false);
  return root;
}

}  // namespace blobfall
