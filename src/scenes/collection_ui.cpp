#include "scenes/collection_ui.h"

#include <array>
#include <string>

#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "meta/collection.h"
#include "meta/cosmetics.h"
#include "presentation/cosmetic_image.h"
#include "scenes/menu_navigation.h"
#include "scenes/menu_widgets.h"
#include "scenes/shop_ui.h"

namespace blobfall {
namespace {

using engine::Shape;
using engine::Vec2;
using namespace menu;

constexpr Vec2 kTileSize{230.0f, 270.0f};
// Leaves 20 between tiles 230 wide, so four in a row take 980.
constexpr float kTileStep = 250.0f;

// The heading is centred on y and the tiles 200 lower, so a tile covers y + 65 to y + 335 and ends
// before the next heading, 400 further down.
struct Section {
  const char* heading;
  float y;
  Color backdrop;
};
// One section per slot, in slot order.
constexpr std::array<Section, 3> kSections{{{"Hats", 300.0f, {0.36f, 0.27f, 0.7f, 1.0f}},
                                            {"Glasses", 700.0f, {0.18f, 0.42f, 0.68f, 1.0f}},
                                            {"Mustaches", 1100.0f, {0.62f, 0.3f, 0.42f, 1.0f}}}};

// How a player comes by an item: every one is sold in the shop, and the first win gives
// the end screen's glasses.
std::string howToGet(const Cosmetic& cosmetic) {
  const std::string price = std::to_string(cosmetic.price) + " coins";
  if (cosmetic.item == kWinnersGlasses) return "Win a level\nor " + price;
  return "In the shop\n" + price;
}

// The stand-in of an item not owned yet: a padlock and how to get it.
engine::SceneObject& lockedLook(UiFactory& ui, engine::SceneObject& tile, const Cosmetic& cosmetic) {
  // Stands at the same spot as the picture, so only one of the two is meant to show; buildTile
  // hands both to Collection.
  engine::SceneObject& look = ui.group("Locked", &tile, {{0.5f, 0.0f}, {0.0f, 105.0f}, {200.0f, 170.0f}});
  padlock(ui, look, {0.0f, -4.0f}, 76.0f, kMuted);
  ui.text("Hint", &look, {{0.5f, 0.5f}, {0.0f, 66.0f}, {224.0f, 64.0f}}, howToGet(cosmetic), 26.0f, kMuted);
  return look;
}

void buildTile(UiFactory& ui, engine::SceneObject& root, CosmeticCatalogue catalogue, const Cosmetic& cosmetic, Vec2 at) {
  engine::Image& plate = ui.image(std::string(cosmetic.item) + "Tile", &root, {{0.5f, 0.0f}, at, kTileSize}, kInk);
  engine::SceneObject& tile = plate.object();
  // Being 12 smaller than the plate, it leaves a rim 6 wide all round. The slot indexes kSections
  // unchecked, so it must be below 3.
  engine::Image& backdrop = ui.image("BackDrop", &tile, {{0.5f, 0.5f}, {}, kTileSize - Vec2{12.0f, 12.0f}},
                                     kSections[cosmetic.slot].backdrop);
  ui.image("Glow", &backdrop.object(), {{0.5f, 0.0f}, {0.0f, 100.0f}, {240.0f, 200.0f}}, {1.0f, 1.0f, 1.0f, 0.22f},
           Shape::Glow);
  auto& picture =
      ui.group("Picture", &tile, {{0.5f, 0.0f}, {0.0f, 105.0f}, {180.0f, 140.0f}}).addComponent<CosmeticImage>();
  picture.item = cosmetic.item;
  picture.catalogue = catalogue;
  engine::SceneObject& locked = lockedLook(ui, tile, cosmetic);
  ui.text("Title", &tile, {{0.5f, 1.0f}, {0.0f, -42.0f}, {220.0f, 50.0f}}, std::string(cosmetic.title), 29.0f, kInk,
          true);
  engine::Image& mark = ui.image("Worn", &tile, {{0.5f, 0.0f}, {0.0f, 0.0f}, {150.0f, 54.0f}}, kGold, Shape::Capsule);
  ui.text("Label", &mark.object(), {{0.5f, 0.5f}, {}, {140.0f, 50.0f}}, "WORN", 34.0f, kNight, true);
  mark.object().setActive(false);  // the tile shows it while its item is worn
  // Over the whole tile, so a finger anywhere on it counts.
  engine::Button& press =
      ui.button("Select", &tile, {{0.5f, 0.5f}, {}, kTileSize}, "", {0.0f, 0.0f, 0.0f, 0.0f}, nullptr);
  auto& collection = tile.addComponent<Collection>();
  collection.ImgObj = picture.object();
  // Takes the whole locked group, padlock included, not just the hint text.
  collection.TextObj = locked;
  collection.SelectedObj = mark.object();
  collection.BackDrop = backdrop.object();
  collection.Btn = press;
  collection.ItemName = cosmetic.item;
  collection.Type = cosmetic.slotKey();
  // The reference is to the component on the tile, not to a local, so it stays good after this
  // function returns.
  press.onClick = [&collection] { collection.SelectItem(); };
}

}  // namespace

engine::SceneObject& buildCollectionScreen(UiFactory& ui, const MenuRig& rig) {
  MenuNavigation& navigation = rig.navigation;
  const Page screen = page(ui, kCollectionScreen, "Collection", [&navigation] { navigation.Back(); });
  // Counting needs a pass of its own, because a row's full length must be known before its first
  // tile can be placed.
  std::array<int, kSections.size()> inSlot{};
  for (const Cosmetic& cosmetic : rig.cosmetics) ++inSlot[cosmetic.slot];
  std::array<int, kSections.size()> placed{};
  for (std::size_t s = 0; s < kSections.size(); ++s)
    ui.text(std::string(kSections[s].heading) + "Heading", screen.root,
            {{0.5f, 0.0f}, {0.0f, kSections[s].y}, {900.0f, 70.0f}}, kSections[s].heading, 56.0f, kMuted, true);
  for (const Cosmetic& cosmetic : rig.cosmetics) {
    const std::size_t s = cosmetic.slot;
    // Centres the row round x = 0: three items land at -250, 0 and 250, two at -125 and 125. The
    // placed count goes up per slot, so the catalogue's order runs from left to right.
    const float x = (static_cast<float>(placed[s]++) - static_cast<float>(inSlot[s] - 1) * 0.5f) * kTileStep;
    buildTile(ui, *screen.root, rig.cosmetics, cosmetic, {x, kSections[s].y + 200.0f});
  }
  ui.text("Hint", screen.root, {{0.5f, 0.0f}, {0.0f, 1560.0f}, {960.0f, 120.0f}},
          "Tap a cosmetic you own to wear it.\nTap it again to take it off.", 44.0f, kMuted);
  screen.root->setActive(false);
  return *screen.root;
}

}  // namespace blobfall
