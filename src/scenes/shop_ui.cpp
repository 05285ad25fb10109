/*
 * Builds the shop page from a cosmetics catalogue: a stage with a preview blob, a row of the
 * player's cosmetics and a shelf of cards. The stage comes first, because its name, price, blob
 * and footlight components are bundled in `InView` and handed to every card. A tap on a card
 * updates all of them together, and a tap on its price then also runs the purchase. The cards
 * share one sound and one not-enough-coins window, which must exist before the first card is made.
 * The blob is a scene object of its own, not part of the page's UI.
 */
#include "scenes/shop_ui.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sound_bank.h"
#include "engine/audio/synth.h"
#include "engine/core/prefab.h"
#include "engine/core/scene.h"
#include "engine/physics/rigid_body_2d.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "meta/accessories.h"
#include "meta/buy_item.h"
#include "meta/change_shop_item_cost.h"
#include "meta/change_shop_title_selected.h"
#include "meta/collection_main.h"
#include "meta/collection_selection.h"
#include "meta/cosmetics.h"
#include "meta/shop_menu.h"
#include "presentation/cosmetic_image.h"
#include "presentation/sections.h"
#include "scenes/blob_template.h"
#include "scenes/menu_navigation.h"
#include "scenes/menu_widgets.h"
#include "scenes/shower_curtain.h"
#include "scenes/ui_window.h"

namespace blobfall {
namespace {

using engine::Shape;
using engine::Vec2;
using namespace menu;

// The shelf of cards: three columns, as many rows as the catalogue needs; the preview blob
// steps over the card in view. Three rows fill the shelf down to the canvas's foot; more are
// drawn smaller to fit into the same height.
constexpr float kShelfTop = 1312.0f;
constexpr std::size_t kFullSizeRows = 3;
// Against the step below, this leaves 25 between columns and 12 between rows.
constexpr Vec2 kCardSize{320.0f, 200.0f};
constexpr Vec2 kCardStep{345.0f, 212.0f};
// The wardrobe row: sockets at most this far apart, and smaller when more must fit.
constexpr float kWardrobeWidth = 1000.0f;
// Drawn size before scaling; at the full step of 111 it leaves 23 between neighbouring sockets.
constexpr float kSocketSize = 88.0f;
constexpr float kSocketStep = 111.0f;
// Card columns left to right and the preview places above them (`ShopMenu` positions).
constexpr std::array<int, 3> kPlaceOfColumn{2, 0, 1};

// The pitches stand in simple ratios, so they ring together: 1320 is a fifth above 880 (3:2) and
// 1760 is an octave above it (2:1).
engine::SoundRecipe buySound() {
  const engine::Envelope ring{0.004f, 0.08f, 0.5f, 0.18f};
  return {"shop-buy", {{engine::Waveform::Sine, 880.0f, 880.0f, 0.18f, 0.5f, 0.0f, ring},
                       {engine::Waveform::Sine, 1320.0f, 1320.0f, 0.3f, 0.5f, 0.09f, ring},
                       {engine::Waveform::Triangle, 1760.0f, 1760.0f, 0.3f, 0.2f, 0.09f, ring}}};
}

// The blob in the shop window: heavy enough to stand still, light enough to wobble when it
// steps to the card in view, and wearing the item of that card over what the player wears.
ShopMenu& previewBlob(engine::SceneObject& screen, CosmeticCatalogue catalogue, std::string_view firstItem) {
  engine::Scene& scene = screen.scene();
  engine::Prefab preview = makeBlobTemplate(scene.sounds(), false, catalogue);
  preview.scale = {3.0f, 3.0f, 0.0f};
  engine::SceneObject& blob = scene.instantiate(preview, {0.0f, ShopMenu::kPreviewHeight, 0.0f});
  // Gravity and contacts do not move a kinematic body, so the blob keeps its preview height and
  // moves just as code drives it.
  if (auto* body = blob.getComponent<engine::RigidBody2D>()) body->setBodyType(engine::BodyType::Kinematic);
  if (auto* mesh = blob.getComponent<engine::MeshRenderer>()) mesh->material.setColor(kBlobColours[0]);
  // Worn for trying on only; the string is copied, so the view passed in need not outlive this
  // call.
  if (auto* outfit = blob.getComponent<Accessories>()) outfit->tryOn = std::string(firstItem);
  standInFrontOfCurtain(blob);
  auto& menu = screen.addComponent<ShopMenu>();
  menu.blob = blob;
  menu.animator = blob.getComponent<engine::Animator>();
  // The blob is not made a child of the screen, so hiding the screen would not hide it; it has to
  // start inactive by itself.
  blob.setActive(false);
  return menu;
}

// Holds references to components in the scene, so passing or copying it never copies the
// components themselves.
struct InView {
  ChangeShopTitleSelected& name;
  ChangeShopItemCost& cost;
  ShopMenu& menu;
  Sections& footlights;
};

// A footlight on the stage under each column of cards; the one nearest the preview blob is
// lit, so the stage shows which column the blob stands for. The columns' marks stand where
// the blob stops for them.
Sections& buildFootlights(UiFactory& ui, engine::SceneObject& root, ShopMenu& menu) {
  // Added to the blob, whose position it compares with the marks, so `previewBlob` must have set
  // `menu.blob` before this runs.
  auto& sections = menu.blob->addComponent<Sections>();
  // Pointers to the component's handles let one loop fill all six; index 0 is the left column in
  // both arrays.
  const std::array<engine::Handle<engine::SceneObject>*, 3> marks{&sections.section1, &sections.section2,
                                                                 &sections.section3};
  const std::array<engine::Handle<engine::SceneObject>*, 3> lights{&sections.section1Active, &sections.section2Active,
                                                                  &sections.section3Active};
  for (std::size_t column = 0; column < marks.size(); ++column) {
    // Columns run left to right but places do not: column 0 uses place 2, column 1 place 0 and
    // column 2 place 1. The mark stands at that place in the scene, while the footlight is laid
    // out on the canvas, at -345, 0 or 345 from the middle.
    const float x = ShopMenu::kPlaces[static_cast<std::size_t>(kPlaceOfColumn[column])];
    engine::SceneObject& mark = root.scene().createObject("ColumnMark" + std::to_string(column + 1));
    mark.setPosition({x, ShopMenu::kPreviewHeight, 0.0f});
    *marks[column] = mark;
    engine::Image& light =
        ui.image("Footlight" + std::to_string(column + 1), &root,
                 {{0.5f, 0.0f}, {(static_cast<float>(column) - 1.0f) * kCardStep.x, 880.0f}, {400.0f, 110.0f}},
                 {1.0f, 0.86f, 0.45f, 0.55f}, Shape::Glow);
    *lights[column] = light.object();
  }
  // Needs every handle filled, so it comes after the loop; it sets the lights once for the blob's
  // starting place.
  sections.seeSection();
  return sections;
}

InView buildWindow(UiFactory& ui, engine::SceneObject& root, CosmeticCatalogue catalogue) {
  ui.image("Stage", &root, {{0.5f, 0.0f}, {0.0f, 880.0f}, {1000.0f, 70.0f}}, {0.3f, 0.36f, 0.7f, 0.35f},
           Shape::Capsule);
  ui.image("Spot", &root, {{0.5f, 0.0f}, {0.0f, 700.0f}, {1100.0f, 640.0f}}, {0.35f, 0.45f, 1.0f, 0.18f}, Shape::Glow);
  engine::Text& title =
      ui.text("ItemName", &root, {{0.5f, 0.0f}, {0.0f, 965.0f}, {900.0f, 90.0f}}, "", 72.0f, kInk, true);
  auto& name = title.object().addComponent<ChangeShopTitleSelected>();
  // Index 1 is the middle card; a catalogue of one item falls back to index 0. The catalogue must
  // not be empty, since `size() - 1` would wrap around and leave index 1.
  name.itemName = title;
  // The preview starts in the middle, over the middle card of the first row.
  const Cosmetic& first = catalogue[std::min<std::size_t>(1, catalogue.size() - 1)];
  name.title = std::string(first.title);
  engine::SceneObject& priceRow = ui.group("Price", &root, {{0.5f, 0.0f}, {0.0f, 1045.0f}, {400.0f, 70.0f}});
  coinIcon(ui, &priceRow, {{0.0f, 0.5f}, {40.0f, 0.0f}, {58.0f, 58.0f}});
  // Anchored by its left edge at 85, so a longer price grows to the right, away from the coin,
  // which ends at 40 + 29 = 69.
  engine::Text& price = ui.text("PriceText", &priceRow, {{0.0f, 0.5f}, {85.0f, 0.0f}, {300.0f, 70.0f}, {0.0f, 0.5f}},
                                "", 58.0f, kGold, true);
  price.alignment = engine::TextAlign::Left;
  auto& cost = priceRow.addComponent<ChangeShopItemCost>();
  cost.priceText = price;
  cost.priceString = std::to_string(first.price);
  ShopMenu& menu = previewBlob(root, catalogue, first.item);
  return {name, cost, menu, buildFootlights(ui, root, menu)};
}

// The player's own cosmetics, one tap to put on or take off: a socket per cosmetic, filled
// once it is owned.
void buildWardrobe(UiFactory& ui, engine::SceneObject& root, CosmeticCatalogue catalogue) {
  // Both groups get the same place, so socket and button line up by index. Keeping the sockets in
  // a group of their own leaves only the wear buttons in the row that carries `CollectionMain`.
  const UiPlace place{{0.5f, 0.0f}, {0.0f, 1150.0f}, {kWardrobeWidth, 96.0f}};
  engine::SceneObject& sockets = ui.group("Sockets", &root, place);
  engine::SceneObject& row = ui.group("Wardrobe", &root, place);
  const float margin = kSocketStep / 2.0f;
  // Counting at least two items keeps the number of gaps at 1 or more, so the division below is
  // never by zero.
  const float gaps = static_cast<float>(std::max<std::size_t>(catalogue.size(), 2) - 1);
  // With margins of 55.5, 889 is left for the gaps. Nine items need 8 gaps, 889 / 8 = 111.1, and
  // keep the full step of 111; ten give 889 / 9 = 98.8 and a scale of about 0.89.
  const float step = std::min(kSocketStep, (kWardrobeWidth - 2.0f * margin) / gaps);
  const float scale = std::min(1.0f, step / kSocketStep);
  for (std::size_t i = 0; i < catalogue.size(); ++i) {
    const Cosmetic& cosmetic = catalogue[i];
    // The size stays unscaled here because the object's local scale shrinks it; using both would
    // shrink it twice.
    const UiPlace at{{0.0f, 0.5f}, {margin + step * static_cast<float>(i), 0.0f}, {kSocketSize, kSocketSize}};
    ui.image("Socket", &sockets, at, {0.05f, 0.06f, 0.14f, 0.55f}, Shape::Circle).object().setLocalScale(
        {scale, scale, 1.0f});
    engine::Button& wear = ui.button(std::string(cosmetic.item), &row, at, "", kButton, nullptr);
    wear.object().setLocalScale({scale, scale, 1.0f});
    wear.shape = Shape::Circle;
    engine::Image& worn = ui.image("Worn", &wear.object(), {{0.5f, 0.5f}, {}, {102.0f, 102.0f}}, kGold, Shape::Ring);
    // The ring lies over the button and is wider than it, so it must let taps through to the
    // button.
    worn.raycastTarget = false;
    auto& picture = ui.group("Picture", &wear.object(), {{0.5f, 0.5f}, {}, {64.0f, 64.0f}}).addComponent<CosmeticImage>();
    picture.item = cosmetic.item;
    picture.catalogue = catalogue;
    // The cosmetic's slot key ties the button to its item, and the gold ring serves as the banner.
    // The click handler is set afterwards because it needs this component.
    auto& selection = wear.object().addComponent<CollectionSelection>();
    selection.Type = cosmetic.slotKey();
    selection.OwnedBanner = worn.object();
    wear.onClick = [&selection] { selection.SelectItem(); };
  }
  row.addComponent<CollectionMain>();
}

// Places the card by its index, row by row, and ties its two buttons to the shared stage.
// `notEnough` and `sound` are the same objects for each card.
void buildCard(UiFactory& ui, engine::SceneObject& root, CosmeticCatalogue catalogue, std::size_t index,
               const InView& view, engine::SceneObject& notEnough, const engine::AudioClipPtr& sound) {
  const Cosmetic& cosmetic = catalogue[index];
  const std::size_t columns = kPlaceOfColumn.size();
  // Rounds up, so a part-filled last row counts: 9 items make 3 rows and 10 make 4.
  const std::size_t rows = (catalogue.size() + columns - 1) / columns;
  // Four rows give 3 / 4 = 0.75, a row step of 159, and 4 * 159 = 636 is the height of three full
  // rows. Fewer than three rows stay at full size.
  const float scale = std::min(1.0f, static_cast<float>(kFullSizeRows) / static_cast<float>(rows));
  const std::size_t column = index % columns;
  // Only the row step shrinks with the scale; the column step stays, so the cards remain under
  // their footlights. Index 4 at full size is column 1, row 1: x 0, y 1312 + 212 = 1524.
  const Vec2 at{(static_cast<float>(column) - 1.0f) * kCardStep.x,
                kShelfTop + static_cast<float>(index / columns) * kCardStep.y * scale};
  engine::SceneObject& cardObject =
      card(ui, std::string(cosmetic.item) + "Card", &root, {{0.5f, 0.0f}, at, kCardSize}, kPanel, 40.0f);
  cardObject.setLocalScale({scale, scale, 1.0f});
  const std::string title(cosmetic.title);
  const int place = kPlaceOfColumn[column];
  // Taken out of `view` so that the lambda refers to the components: the `InView` is a local of
  // `buildShopScreen` and is gone by the time a card is tapped.
  ChangeShopTitleSelected& name = view.name;
  ChangeShopItemCost& cost = view.cost;
  ShopMenu& menu = view.menu;
  Sections& footlights = view.footlights;
  // Looking at a card and buying from it both bring its item into view.
  const auto inView = [&name, &cost, &menu, &footlights, title, price = cosmetic.price, place, item = cosmetic.item] {
    name.setName(title);
    cost.setPrice(price);
    // The blob must be sent to its place before `seeSection`, which chooses the light by where the
    // blob is.
    menu.resetPosition(place);
    footlights.seeSection();
    if (menu.blob)
      if (auto* outfit = menu.blob->getComponent<Accessories>()) outfit->tryOn = std::string(item);
  };
  engine::Button& look = ui.button("Look", &cardObject, {{0.5f, 0.0f}, {0.0f, 68.0f}, {300.0f, 120.0f}}, "",
                                   {0.16f, 0.18f, 0.33f, 1.0f}, inView);
  auto& picture = ui.group("Picture", &look.object(), {{0.5f, 0.5f}, {}, {190.0f, 100.0f}}).addComponent<CosmeticImage>();
  picture.item = cosmetic.item;
  picture.catalogue = catalogue;
  // The label, the price in view and the seller's price all come from `cosmetic.price`; keep it
  // so, or the player would be shown one price and charged another.
  engine::Button& buy = ui.button("Buy", &cardObject, {{0.5f, 1.0f}, {0.0f, -38.0f}, {300.0f, 64.0f}},
                                  std::to_string(cosmetic.price), kGo, nullptr);
  buy.fontSize = 44.0f;
  coinIcon(ui, &buy.object(), {{0.0f, 0.5f}, {40.0f, 0.0f}, {44.0f, 44.0f}});
  // Has the Buy button's exact place and size and is made after it, so it covers the price when
  // shown.
  engine::Image& banner = ui.image("Owned", &cardObject, {{0.5f, 1.0f}, {0.0f, -38.0f}, {300.0f, 64.0f}}, kGold);
  ui.text("Label", &banner.object(), {{0.5f, 0.5f}, {}, {280.0f, 60.0f}}, "OWNED", 44.0f, kNight, true);
  auto& audio = buy.object().addComponent<engine::AudioSource>();
  audio.clip = sound;
  // Sits on the Buy button's own object beside the sound source, so the handler's reference to it
  // lasts as long as the button.
  auto& seller = buy.object().addComponent<BuyItem>();
  seller.Item = cosmetic.item;
  seller.Price = cosmetic.price;
  seller.Banner = banner.object();
  seller.NotEnoughFundsWindow = notEnough;
  // The item comes into view before the purchase is tried, so the stage shows it even if the coins
  // do not suffice.
  buy.onClick = [&seller, inView] {
    inView();
    seller.Purchase();
  };
}

// One window serves the whole shelf; its OK button leaves through the same `Back` as the page's
// own back button.
engine::SceneObject& notEnoughWindow(UiFactory& ui, engine::SceneObject& root, const MenuRig& rig) {
  const MenuWindow funds = dimmedCard(ui, "NotEnoughFunds", root, {900.0f, 820.0f});
  engine::SceneObject& panel = *funds.card;
  blobFace(ui, "Blob", &panel, {{0.5f, 0.0f}, {0.0f, 190.0f}, {220.0f, 220.0f}}, kBlobColours[3], {0.0f, 0.9f});
  ui.text("Title", &panel, {{0.5f, 0.0f}, {0.0f, 380.0f}, {820.0f, 110.0f}}, "Not enough coins", 78.0f, kInk, true);
  ui.text("Body", &panel, {{0.5f, 0.0f}, {0.0f, 530.0f}, {820.0f, 170.0f}},
          "Finish missions and claim your\ndaily reward to earn more.", 46.0f, kMuted);
  MenuNavigation& navigation = rig.navigation;
  ui.button("OkButton", &panel, {{0.5f, 1.0f}, {0.0f, -110.0f}, {420.0f, 140.0f}}, "OK", kGo, [&navigation] {
      navigation.Back();
    }).fontSize = 64.0f;
  // Made before the shelf it covers.
  window::raise(*funds.backdrop);
  funds.backdrop->setActive(false);
  return *funds.backdrop;
}

}  // namespace

// Looks in the built-in `kCosmetics`, whereas the screen is built from `rig.cosmetics`; the prices
// agree only as long as both hold the same items.
int shopPrice(std::string_view item) {
  const Cosmetic* found = findCosmetic(kCosmetics, item);
  return found ? found->price : 0;
}

engine::SceneObject& buildShopScreen(UiFactory& ui, const MenuRig& rig, engine::SceneObject*& dialog) {
  MenuNavigation& navigation = rig.navigation;
  const Page screen = page(ui, kShopScreen, "Shop", [&navigation] { navigation.Back(); });
  coinPill(ui, *screen.root, {{1.0f, 0.0f}, {-190.0f, 125.0f}, {320.0f, 96.0f}});
  const InView view = buildWindow(ui, *screen.root, rig.cosmetics);
  buildWardrobe(ui, *screen.root, rig.cosmetics);
  // Has to come before the cards, because each seller is given this window.
  dialog = &notEnoughWindow(ui, *screen.root, rig);
  // Fetched once and shared, so the cards do not each ask the sound bank for it.
  const engine::AudioClipPtr sound = screen.root->scene().sounds().clip(buySound());
  for (std::size_t i = 0; i < rig.cosmetics.size(); ++i)
    buildCard(ui, *screen.root, rig.cosmetics, i, view, *dialog, sound);
  screen.root->setActive(false);
  return *screen.root;
}

}  // namespace blobfall
