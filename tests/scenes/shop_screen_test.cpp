// The shop of the menu: its gate at level 5, buying from a card, the window for too few
// coins, the labels of the item in view, the preview blob, and the player's own cosmetics.

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/hash.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "meta/change_shop_item_cost.h"
#include "meta/change_shop_title_selected.h"
#include "meta/cosmetics.h"
#include "meta/shop_menu.h"
#include "support/menu_test_scene.h"
#include "scenes/menu_navigation.h"
#include "scenes/menu_scene.h"
#include "scenes/shop_ui.h"

namespace blobfall {
namespace {

// Opens the real menu with a chosen level, purse and catalogue, and looks at the shop through its
// objects. Tutorial and Wins are set so that the menu does not begin with the tutorial.
class ShopScreenTest : public ::testing::Test {
 protected:
  // A test may pass a catalogue of its own; without one, the shop sells the game's cosmetics.
  void start(int level, int coins, CosmeticCatalogue cosmetics = kCosmetics) {
    menu.prefs.setInt("currlv", level);
    menu.prefs.setInt("TotalScore", coins);
    menu.prefs.setInt("tutorial", 1);
    menu.prefs.setInt("Wins", 1);
    MenuSceneOptions options;
    options.cosmetics = cosmetics;
    menu.start([options](engine::Scene& scene) { buildMenuScene(scene, options); });
    menu.frame();
  }
  engine::SceneObject& object(const std::string& name) {
    engine::SceneObject* found = menu.scene->find(name);
    EXPECT_NE(found, nullptr) << name;
    return *found;
  }
  // Looks under one parent, since names such as "Buy", "Look" and "Lock" occur on many objects and
  // a search of the whole scene could give another card's button.
  engine::SceneObject& part(const std::string& parent, const std::string& name) {
    engine::SceneObject* found = object(parent).findChild(name);
    EXPECT_NE(found, nullptr) << parent << "/" << name;
    return *found;
  }
  engine::Button& buyButton(const std::string& item) {
    return *part(item + "Card", "Buy").getComponent<engine::Button>();
  }
  std::string label(const std::string& name) { return object(name).getComponent<engine::Text>()->text; }
  MenuNavigation& navigation() { return *menu.scene->findAll<MenuNavigation>().front(); }
  // The blob that ShopMenu itself moves and dresses, so the tests see the same object the shop
  // works on.
  engine::SceneObject& preview() { return *object(kShopScreen).getComponent<ShopMenu>()->blob; }

  testing::MenuTestScene menu;
};

TEST_F(ShopScreenTest, TheShopOpensAtLevelFiveCheckedEachTimeTheMenuShows) {
  start(4, 0);
  EXPECT_FALSE(object("ShopButton").getComponent<engine::Button>()->interactable);
  EXPECT_TRUE(object("ShopClosedText").activeInHierarchy());
  EXPECT_TRUE(part("ShopButton", "Lock").activeInHierarchy());
  navigation().Open(kSettingsScreen);
  menu.frame();
  // The level rises while the settings are open. The button can change only if the gate is checked
  // again when Back shows the main screen.
  menu.prefs.setInt("currlv", 5);
  navigation().Back();
  menu.frame();
  EXPECT_TRUE(object("ShopButton").getComponent<engine::Button>()->interactable);
  EXPECT_FALSE(object("ShopClosedText").activeInHierarchy());
  EXPECT_FALSE(part("ShopButton", "Lock").activeSelf());
}

// The price is read from the catalogue, so a new price needs no change here. A purse of exactly
// that amount must be enough and end at 0.
TEST_F(ShopScreenTest, ExactlyThePriceBuysTheCardsItemAndItCanBeWornAtOnce) {
  const int price = shopPrice("Gentleman");
  start(5, price);
  navigation().Open(kShopScreen);
  menu.frame();
  EXPECT_TRUE(preview().activeInHierarchy());
  EXPECT_FALSE(object("Gentleman").activeSelf());  // the wardrobe holds owned items only
  buyButton("Gentleman").click();
  EXPECT_EQ(menu.prefs.getInt("TotalScore"), 0);
  EXPECT_TRUE(menu.save().CheckItem("Gentleman"));
  // An owned card cannot be bought a second time: its button goes dead in the same click that
  // paid.
  EXPECT_FALSE(buyButton("Gentleman").interactable);
  EXPECT_TRUE(part("GentlemanCard", "Owned").activeSelf());
  EXPECT_EQ(label("ItemName"), "Top Hat");
  EXPECT_EQ(label("PriceText"), std::to_string(price));
  // The store changes within the click, but the coin display and the wardrobe are checked after a
  // frame, which gives them time to follow.
  menu.frame();
  EXPECT_EQ(part(kShopScreen, "CoinTotalPill").findChild("CoinTotal")->getComponent<engine::Text>()->text, "0");
  ASSERT_TRUE(object("Gentleman").activeSelf());
  // This is the wardrobe's button, not the card's: it writes the worn hat to the store, and the
  // preview puts it on by the next frame.
  object("Gentleman").getComponent<engine::Button>()->click();
  EXPECT_EQ(menu.prefs.getString("Hat"), "Gentleman");
  menu.frame();
  EXPECT_TRUE(preview().findChild("GentlemanHat")->activeSelf());
  // Leaving the shop takes the preview away with it.
  navigation().Back();
  EXPECT_FALSE(preview().activeSelf());
}

TEST_F(ShopScreenTest, TooFewCoinsShowTheWindowThatBackCloses) {
  // One coin short, the closest case to the purchase above that must fail. Nothing may be taken
  // from the purse and nothing added to the save.
  start(5, shopPrice("VR") - 1);
  navigation().Open(kShopScreen);
  buyButton("VR").click();
  EXPECT_TRUE(object("NotEnoughFunds").activeSelf());
  EXPECT_EQ(menu.prefs.getInt("TotalScore"), shopPrice("VR") - 1);
  EXPECT_FALSE(menu.save().CheckItem("VR"));
  // Back closes the window first and leaves the shop open, so one press does not lead out to the
  // main screen.
  navigation().Back();
  EXPECT_FALSE(object("NotEnoughFunds").activeSelf());
  EXPECT_EQ(navigation().current(), kShopScreen);
}

TEST_F(ShopScreenTest, TheCardInViewMovesThePreviewAboveItsColumnAndLightsItsFootlight) {
  start(5, 0);
  navigation().Open(kShopScreen);
  // One card from each column, with the x the preview must take and the light that belongs to it.
  // The right column stands at 2.35, not at 2, so the places do not mirror each other.
  const struct {
    const char* item;
    float x;
    const char* footlight;
  } cards[] = {{"TurkHat", -2.0f, "Footlight1"}, {"Nerd", 0.0f, "Footlight2"}, {"3D", 2.35f, "Footlight3"}};
  // The middle column's light is on before any card is looked at: the preview starts there.
  EXPECT_TRUE(object("Footlight2").activeSelf());
  EXPECT_FALSE(object("Footlight1").activeSelf());
  for (const auto& card : cards) {
    part(std::string(card.item) + "Card", "Look").getComponent<engine::Button>()->click();
    EXPECT_FLOAT_EQ(preview().position().x, card.x) << card.item;
    EXPECT_FLOAT_EQ(preview().position().y, ShopMenu::kPreviewHeight) << card.item;
    // All three lights are checked for each card, so a light left on from the card before fails
    // too.
    for (const char* light : {"Footlight1", "Footlight2", "Footlight3"})
      EXPECT_EQ(object(light).activeSelf(), std::string(light) == card.footlight) << card.item << " " << light;
  }
  // The last card looked at was "3D", and the label shows its title rather than its key.
  EXPECT_EQ(label("ItemName"), "3D Glasses");
}

// A catalogue one row longer than the game's: the shelf gets a fourth row and the wardrobe a
// tenth socket, both still on the canvas, and every blob carries the new item's model.
TEST_F(ShopScreenTest, ATenthCosmeticIsSoldShownAndWornLikeTheOthers) {
  static constexpr std::array kCrownPicture{CosmeticPiece{engine::Shape::Triangle, {0.0f, 0.2f}, {0.5f, 0.4f}}};
  // Static, like the picture above, so the rows stay in place for as long as the scene may refer
  // to them.
  static const std::vector<Cosmetic> kTen = [] {
    std::vector<Cosmetic> rows(kCosmetics.begin(), kCosmetics.end());
    rows.push_back({"Crown", 0, "CrownHat", "Crown", 5000, kCrownPicture});
    return rows;
  }();
  // Exactly the price of the new row, so its purchase below ends at 0 coins.
  start(5, 5000, kTen);
  navigation().Open(kShopScreen);
  menu.frame();
  // The larger catalogue must not push anything off the canvas: cards are held to its lower edge,
  // wardrobe sockets to its left and right edges.
  for (const Cosmetic& cosmetic : kTen) {
    const engine::Rect cardRect = object(std::string(cosmetic.item) + "Card").getComponent<engine::RectTransform>()->rect();
    EXPECT_LE(cardRect.max().y, engine::Canvas::kReferenceResolution.y) << cosmetic.item;
    const engine::Rect socket = part("Wardrobe", std::string(cosmetic.item)).getComponent<engine::RectTransform>()->rect();
    EXPECT_GE(socket.min.x, 0.0f) << cosmetic.item;
    EXPECT_LE(socket.max().x, engine::Canvas::kReferenceResolution.x) << cosmetic.item;
  }
  // "Wisdom" stands for the last row of the game's own catalogue. Canvas y grows downwards, so a
  // tenth card that begins at or past the ninth's max lies below it.
  const engine::Rect ninth = object("WisdomCard").getComponent<engine::RectTransform>()->rect();
  const engine::Rect tenth = object("CrownCard").getComponent<engine::RectTransform>()->rect();
  EXPECT_GE(tenth.min.y, ninth.max().y);  // a row of its own below the others

  buyButton("Crown").click();
  EXPECT_EQ(menu.prefs.getInt("TotalScore"), 0);
  EXPECT_TRUE(menu.save().CheckItem("Crown"));
  EXPECT_EQ(label("ItemName"), "Crown");
  menu.frame();
  EXPECT_TRUE(preview().findChild("CrownHat")->activeSelf());  // tried on from its card
  // Searched inside the wardrobe, where the socket is; the label text and the card use the same
  // word.
  part("Wardrobe", "Crown").getComponent<engine::Button>()->click();
  EXPECT_EQ(menu.prefs.getString("Hat"), "Crown");
  // The stored hat is still the crown, but looking at another card shows that card's hat in its
  // place: the preview follows the card in view, not only what is worn.
  object("GentlemanCard").findChild("Look")->getComponent<engine::Button>()->click();
  menu.frame();
  EXPECT_FALSE(preview().findChild("CrownHat")->activeSelf());
  EXPECT_TRUE(preview().findChild("GentlemanHat")->activeSelf());
}

TEST(ShopLabels, PriceAndNameShowWhatTheyAreGiven) {
  testing::MenuTestScene menu;
  ChangeShopItemCost* cost = nullptr;
  ChangeShopTitleSelected* name = nullptr;
  engine::Text* priceText = nullptr;
  engine::Text* nameText = nullptr;
  // The components are wired inside the builder, before the scene runs, and the outer pointers let
  // the test reach them afterwards.
  menu.start([&](engine::Scene& scene) {
    priceText = &scene.createObject("Price").addComponent<engine::Text>();
    cost = &priceText->object().addComponent<ChangeShopItemCost>();
    cost->priceText = *priceText;
    nameText = &scene.createObject("Name").addComponent<engine::Text>();
    name = &nameText->object().addComponent<ChangeShopTitleSelected>();
    name->itemName = *nameText;
  });
  // Nothing has been set yet: a price of 0 reads "FREE!" and an empty choice reads "DEFAULT".
  EXPECT_EQ(priceText->text, "FREE!");
  EXPECT_EQ(nameText->text, "DEFAULT");
  // Zero alone becomes a word. A negative price is shown as it is, and the number given is kept
  // unchanged in price.
  for (const auto& [price, shown] : {std::pair{1250, "1250"}, std::pair{0, "FREE!"}, std::pair{-5, "-5"}}) {
    cost->setPrice(price);
    EXPECT_EQ(priceText->text, shown);
    EXPECT_EQ(cost->price, price);
  }
  name->setName("Wizard Hat");
  EXPECT_EQ(nameText->text, "Wizard Hat");
}

TEST(ShopPreview, AnUnknownPlaceKeepsTheBlobWhereItIsButStillSquintsAndBlinks) {
  testing::MenuTestScene menu;
  ShopMenu* shop = nullptr;
  engine::Animator* animator = nullptr;
  menu.start([&](engine::Scene& scene) {
    engine::SceneObject& blob = scene.createObject("Blob");
    blob.setPosition({1.0f, 1.0f, 0.0f});
    animator = &blob.addComponent<engine::Animator>();
    shop = &scene.createObject("Shop").addComponent<ShopMenu>();
    shop->blob = blob;
    shop->animator = *animator;
  });
  // 3 is not a place the shop knows, so the blob stays at x = 1, but both triggers are still set.
  shop->resetPosition(3);
  EXPECT_FLOAT_EQ(shop->blob->position().x, 1.0f);
  EXPECT_TRUE(animator->isTriggerSet(engine::nameHash("Squint")));
  EXPECT_TRUE(animator->isTriggerSet(engine::nameHash("Blink")));
  // Place 1 is the right column, the 2.35 of the cards test, so place numbers do not count the
  // columns from the left.
  shop->resetPosition(1);
  EXPECT_FLOAT_EQ(shop->blob->position().x, 2.35f);
  EXPECT_FLOAT_EQ(shop->blob->position().y, 2.42f);
}

// Triggers wait in the order they were set. The leftover blink would stand ahead of the squint, so
// the place change has to drop it and set it again: the queue must read Squint, Blink, with a
// single blink in it.
TEST(ShopPreview, APlaceChangeSetsTheSquintBeforeTheBlinkEvenWithABlinkLeftOver) {
  testing::MenuTestScene menu;
  ShopMenu* shop = nullptr;
  engine::Animator* animator = nullptr;
  menu.start([&](engine::Scene& scene) {
    animator = &scene.createObject("Blob").addComponent<engine::Animator>();
    shop = &scene.createObject("Shop").addComponent<ShopMenu>();
    // The blob is left unset here, so resetPosition must manage with the animator alone.
    shop->animator = *animator;
  });
  animator->setTrigger("Blink");
  shop->resetPosition(0);
  EXPECT_EQ(animator->pendingTriggers(), (std::vector{engine::nameHash("Squint"), engine::nameHash("Blink")}));
}

}  // namespace
}  // namespace blobfall
