// Worn cosmetics and the collection: what a blob shows per slot, the tiles' owned and locked
// looks, wearing and taking off, and the lists of owned items, each following a purchase or
// a choice in the next frame.

#include "meta/collection.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "meta/accessories.h"
#include "meta/collection_main.h"
#include "meta/collection_selection.h"
#include "meta/cosmetics.h"
#include "support/menu_test_scene.h"

namespace blobfall {
namespace {

// The blob gets one model child for each entry of kCosmetics, and the test reads back which of
// them are active after a frame. The models are added in the order of that table, so the expected
// strings depend on it: a hat is named before glasses, and glasses before a mustache.
TEST(Accessories, EachSlotShowsTheOneModelItsKeyNames) {
  testing::MenuTestScene menu;
  Accessories* worn = nullptr;
  menu.start([&](engine::Scene& scene) {
    engine::SceneObject& blob = scene.createObject("Blob");
    worn = &blob.addComponent<Accessories>();
    for (const Cosmetic& cosmetic : kCosmetics)
      worn->models.emplace_back(scene.createObject(std::string(cosmetic.model), &blob));
  });
  // Writes a space after each name, the last one included, which is why the expected strings end
  // in a space.
  const auto shownModels = [&] {
    std::string shown;
    for (const engine::Handle<engine::SceneObject>& model : worn->models)
      if (model->activeSelf()) shown += model->name() + " ";
    return shown;
  };
  EXPECT_EQ(shownModels(), "");  // a fresh install wears nothing
  const struct {
    const char* hat;
    const char* glasses;
    const char* mustache;
    const char* shown;
  } cases[] = {
      {"Gentleman", "3D", "Wisdom", "GentlemanHat _3DGlasses WisdomMustache "},
      {"TurkHat", "VR", "None", "TurkHat VRGlasses "},
      {"wizard", "Nerd", "Pizza", "NerdGlasses PizzaMustache "},  // names are case-sensitive
      {"None", "Wizard", "", ""},                                 // an item of another slot shows nothing
  };
  // The cases share one scene, so a frame must also hide what the case before it showed:
  // GentlemanHat has to go once the Hat key reads TurkHat. In the third case "wizard" matches no
  // hat, yet the glasses and the mustache still show, so one bad name does not spoil the other
  // slots.
  for (const auto& c : cases) {
    menu.prefs.setString("Hat", c.hat);
    menu.prefs.setString("Glasses", c.glasses);
    menu.prefs.setString("Mustache", c.mustache);
    menu.frame();
    EXPECT_EQ(shownModels(), c.shown) << c.hat << " " << c.glasses << " " << c.mustache;
  }
  // The shop's preview tries an item on: it takes its own slot only, whatever the key holds.
  menu.prefs.setString("Hat", "Gentleman");
  menu.prefs.setString("Glasses", "3D");
  // The preview is set on the component and the keys stay as they are. VR belongs to the glasses,
  // so it covers the 3D of the key while the hat still follows its own key.
  worn->tryOn = "VR";
  menu.frame();
  EXPECT_EQ(shownModels(), "GentlemanHat VRGlasses ");
  // Moving the preview to a hat must free the slot it held before: the glasses fall back to the
  // key's 3D, and Gentleman is covered in its turn.
  worn->tryOn = "Wizard";
  menu.frame();
  EXPECT_EQ(shownModels(), "WizardHat _3DGlasses ");
}

// Builds tiles by hand in a menu scene. The log capture is a member, so it already runs when a
// test starts its scene and catches what a tile logs while it is made.
class CollectionTest : public ::testing::Test {
 protected:
  // Plain pointers to parts that the scene owns, filled inside the menu.start callback and used
  // after it has returned.
  struct Tile {
    Collection* tile = nullptr;
    engine::Button* button = nullptr;
    engine::Image* image = nullptr;
  };
  // The item and slot are set after addComponent has returned, so the look that tests check
  // straight after menu.start has to come from a later step than the component's creation.
  Tile tile(engine::Scene& scene, const std::string& item, const std::string& slot) {
    Tile made;
    engine::SceneObject& object = scene.createObject(item + "Tile");
    made.image = &object.addComponent<engine::Image>();
    made.button = &scene.createObject("Button", &object).addComponent<engine::Button>();
    made.tile = &object.addComponent<Collection>();
    made.tile->ItemName = item;
    made.tile->Type = slot;
    made.tile->Btn = *made.button;
    // Pairs each handle field with the name of its child object through pointers to members, so
    // that one assignment fills all four.
    for (auto [field, name] :
         {std::pair{&Collection::ImgObj, "Img"}, std::pair{&Collection::TextObj, "Text"},
          std::pair{&Collection::SelectedObj, "Selected"}, std::pair{&Collection::BackDrop, "Back"}})
      made.tile->*field = scene.createObject(name, &object);
    return made;
  }
  static bool shown(const engine::Handle<engine::SceneObject>& object) { return object->activeSelf(); }

  testing::MenuTestScene menu;
  engine::LogCapture log;
};

TEST_F(CollectionTest, OwnedAndLockedTilesLookAsTheyShouldWhenMade) {
  // Three states are set up: Wizard is bought and worn, Avatar is neither, and Nerd is named by
  // its slot's key without having been bought.
  menu.save().BuyItem("Wizard");
  menu.prefs.setString("Hat", "Wizard");
  menu.prefs.setString("Glasses", "Nerd");  // a name in the slot that the player does not own
  Tile owned;
  Tile locked;
  Tile lockedNamed;
  menu.start([&](engine::Scene& scene) {
    owned = tile(scene, "Wizard", "Hat");
    locked = tile(scene, "Avatar", "Hat");
    lockedNamed = tile(scene, "Nerd", "Glasses");
    // Hidden beforehand, so the check after the frame fails only if the tile itself turns the mark
    // on.
    lockedNamed.tile->SelectedObj->setActive(false);
  });
  EXPECT_TRUE(shown(owned.tile->ImgObj) && !shown(owned.tile->TextObj) && shown(owned.tile->BackDrop));
  EXPECT_TRUE(shown(owned.tile->SelectedObj));
  EXPECT_EQ(owned.image->color, (engine::Color{1.0f, 1.0f, 1.0f, 1.0f}));
  EXPECT_TRUE(log.contains("active item type Hat: Wizard"));
  EXPECT_TRUE(!shown(locked.tile->ImgObj) && shown(locked.tile->TextObj) && !shown(locked.tile->BackDrop));
  EXPECT_FALSE(locked.button->interactable);
  // About 0.369 for each colour channel with full alpha: a locked tile is darkened, not made
  // transparent.
  const float grey = 94.0f / 255.0f;
  EXPECT_EQ(locked.image->color, (engine::Color{grey, grey, grey, 1.0f}));
  menu.frame();
  EXPECT_FALSE(shown(lockedNamed.tile->SelectedObj)) << "only an owned item shows as worn";
}

TEST_F(CollectionTest, SelectingWearsTakesOffAndReplacesWithinTheSlot) {
  menu.save().BuyItem("Nerd");
  menu.save().BuyItem("VR");
  Tile nerd;
  Tile vr;
  menu.start([&](engine::Scene& scene) {
    nerd = tile(scene, "Nerd", "Glasses");
    vr = tile(scene, "VR", "Glasses");
  });
  nerd.tile->SelectItem();
  EXPECT_EQ(menu.prefs.getString("Glasses"), "Nerd");
  EXPECT_TRUE(shown(nerd.tile->SelectedObj));
  // Both tiles share the Glasses key, which holds one name, so wearing VR replaces Nerd with no
  // separate step of taking it off. The selected tile updates its own mark at once, while the
  // other one follows in menu.frame().
  vr.tile->SelectItem();
  EXPECT_EQ(menu.prefs.getString("Glasses"), "VR");
  EXPECT_TRUE(shown(nerd.tile->SelectedObj));  // until its next frame
  menu.frame();
  EXPECT_FALSE(shown(nerd.tile->SelectedObj));
  EXPECT_TRUE(shown(vr.tile->SelectedObj));
  // Selecting the item already worn takes it off, and the key then reads None.
  vr.tile->SelectItem();
  EXPECT_EQ(menu.prefs.getString("Glasses"), "None");
  EXPECT_FALSE(shown(vr.tile->SelectedObj));
  EXPECT_TRUE(log.contains("Selecting item: VR"));
  EXPECT_TRUE(log.contains("Currently selected item: VR"));
}

// A reward or a purchase while the screen is open: the tile turns owned in the next frame,
// but its backdrop and tint wait until the screen is made again.
TEST_F(CollectionTest, AnItemGainedWhileOpenShowsInTheNextFrame) {
  Tile pizza;
  CollectionMain* list = nullptr;
  engine::SceneObject* listed = nullptr;
  menu.start([&](engine::Scene& scene) {
    pizza = tile(scene, "Pizza", "Mustache");
    list = &scene.createObject("Owned").addComponent<CollectionMain>();
    // The list goes by its child objects: this child bears the item's name, and the list switches
    // it on or off by ownership.
    listed = &scene.createObject("Pizza", &list->object());
  });
  EXPECT_FALSE(listed->activeSelf());
  // Lets the tile settle as locked, so the one frame after the purchase has to bring the change by
  // itself.
  for (int frame = 0; frame < 3; ++frame) menu.frame();
  menu.save().BuyItem("Pizza");
  menu.frame();
  EXPECT_TRUE(shown(pizza.tile->ImgObj));
  EXPECT_TRUE(pizza.button->interactable);
  EXPECT_FALSE(shown(pizza.tile->BackDrop));
  EXPECT_NE(pizza.image->color.r, 1.0f);
  EXPECT_TRUE(listed->activeSelf());
}

TEST_F(CollectionTest, ASelectionControlMarksWhatItsSlotHolds) {
  CollectionSelection* hat = nullptr;
  engine::SceneObject* banner = nullptr;
  menu.start([&](engine::Scene& scene) {
    // No item name is set here: the control takes it from its object's name, so renaming the
    // object would change what is worn.
    hat = &scene.createObject("TurkHat").addComponent<CollectionSelection>();
    hat->Type = "Hat";
    banner = &scene.createObject("Banner");
    hat->OwnedBanner = *banner;
  });
  EXPECT_FALSE(banner->activeSelf());
  hat->SelectItem();
  EXPECT_EQ(menu.prefs.getString("Hat"), "TurkHat");
  EXPECT_TRUE(banner->activeSelf());
  menu.prefs.setString("Hat", "Wizard");
  menu.frame();
  EXPECT_FALSE(banner->activeSelf());
  // The first call puts TurkHat in place of Wizard, and the second finds it worn and takes it off.
  hat->SelectItem();
  hat->SelectItem();
  EXPECT_EQ(menu.prefs.getString("Hat"), "None");
}

}  // namespace
}  // namespace blobfall
