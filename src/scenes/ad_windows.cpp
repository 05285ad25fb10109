#include "scenes/ad_windows.h"

#include <array>
#include <utility>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "presentation/cosmetic_image.h"
#include "services/ad_card.h"
#include "services/ad_fail.h"
#include "scenes/menu_widgets.h"
#include "scenes/ui_window.h"

namespace blobfall {
namespace {

namespace w = window;

// Above every other window: an ad takes the whole screen. The failure window comes over the
// end screen and the pause menu it may be shown with.
constexpr int kCardOrder = w::kWindowOrder + 100;
constexpr int kFailOrder = w::kWindowOrder + 50;

// Each house ad shows one of the game's blobs in one of its hats.
struct HouseAd {
  const char* title;
  const char* body;
  engine::Color colour;
  const char* hat;
};

constexpr std::array<HouseAd, 4> kHouseAds{{
    {"Colour powers!", "Eight in a row into one goal\nand every blob takes its colour", menu::kBlobColours[0], "Wizard"},
    {"Dress your blobs", "Hats, glasses and mustaches\nwait in the shop", menu::kBlobColours[1], "Gentleman"},
    {"A gift every day", "Come back tomorrow\nfor your daily reward", menu::kBlobColours[2], "Avatar"},
    {"Missions", "Deliver blobs of one colour\nand collect the coins", menu::kBlobColours[3], "TurkHat"},
}};

// The blob fills the lower part of `place`, its hat sits on its top.
void hattedBlob(UiFactory& ui, engine::SceneObject& parent, const HouseAd& ad) {
  engine::SceneObject& picture = ui.group("Picture", &parent, fromTop({0.0f, 290.0f}, {380.0f, 380.0f}));
  menu::blobFace(ui, "Blob", &picture, {{0.5f, 1.0f}, {0.0f, -140.0f}, {280.0f, 280.0f}}, ad.colour, {0.0f, 0.4f});
  ui.group("Hat", &picture, {{0.5f, 0.0f}, {0.0f, 70.0f}, {250.0f, 150.0f}}).addComponent<CosmeticImage>().item = ad.hat;
}

}  // namespace

void showAdCard(engine::Scene& scene, engine::AdShow shown) {
  UiFactory ui(scene);
  engine::Image& shade = w::shade(ui, kAdCard, nullptr, 0.97f);
  engine::SceneObject& card = shade.object();
  // Each card shows the next house ad, so one run shows them all in turn.
  const std::size_t which = static_cast<std::size_t>(scene.objects().size()) % kHouseAds.size();
  const HouseAd& ad = kHouseAds[which];
  const bool rewarded = shown.kind == engine::AdKind::RewardedVideo;
  ui.text("Tag", &card, fromTop({0.0f, 180.0f}, {900.0f, 70.0f}), rewarded ? "VIDEO  -  Blobfall" : "AD  -  Blobfall",
          40.0f, w::kMuted, true);
  engine::SceneObject& panel = w::panel(ui, "Panel", &card, {{0.5f, 0.5f}, {0.0f, -60.0f}, {900.0f, 1000.0f}});
  hattedBlob(ui, panel, ad);
  ui.text("Title", &panel, fromTop({0.0f, 590.0f}, {840.0f, 110.0f}), ad.title, 84.0f, w::kGold, true);
  ui.text("Body", &panel, fromTop({0.0f, 740.0f}, {840.0f, 160.0f}), ad.body, 48.0f, w::kInk);
  auto& component = card.addComponent<AdCard>();
  component.countdown = ui.text("Countdown", &card, fromTop({0.0f, 1560.0f}, {900.0f, 90.0f}), "", 60.0f, w::kInk, true);
  AdCard* c = &component;
  // Each control with its lip in a layer of its own, shown and hidden as one.
  auto layer = [&ui, &card](const char* name) {
    return &ui.group(std::string(name) + "Layer", &card, {{0.5f, 0.5f}, {}, {1080.0f, 1920.0f}});
  };
  engine::SceneObject* closeLayer = layer(kAdCloseButton);
  w::button(ui, kAdCloseButton, closeLayer, fromTop({0.0f, 1720.0f}, {520.0f, 140.0f}), "Close", w::kGreen, [c] { c->Close(); });
  component.closeControl = closeLayer;
  engine::SceneObject* skipLayer = layer(kAdSkipButton);
  w::button(ui, kAdSkipButton, skipLayer, fromTop({0.0f, 1720.0f}, {520.0f, 120.0f}), "Skip (no reward)", w::kGrey,
            [c] { c->Skip(); })
      .fontSize = 44.0f;
  component.skipControl = skipLayer;
  w::raise(card, kCardOrder);
  component.Open(std::move(shown));
}

AdFail& buildAdFailWindow(engine::Scene& scene, engine::SceneObject* parent, engine::Text** message) {
  UiFactory ui(scene);
  engine::SceneObject& window = w::shade(ui, "AdFailWindow", parent, 0.6f).object();
  engine::SceneObject& panel = w::panel(ui, "Panel", &window, {{0.5f, 0.5f}, {}, {860.0f, 620.0f}});
  ui.text("Title", &panel, fromTop({0.0f, 110.0f}, {800.0f, 110.0f}), "Something went wrong", 72.0f, w::kCoral, true);
  engine::Text& body = ui.text("Body", &panel, fromTop({0.0f, 270.0f}, {800.0f, 160.0f}),
                               "The video could not be shown.\nPlease try again later.", 48.0f, w::kInk);
  if (message) *message = &body;
  auto& fail = window.addComponent<AdFail>();
  AdFail* f = &fail;
  w::button(ui, kAdFailButton, &panel, fromTop({0.0f, 490.0f}, {420.0f, 130.0f}), "OK", w::kBlue, [f] { f->DestroySelf(); });
  w::playWhenShown(window, w::popClip("Panel", 0.35f, w::reducedMotion(scene)));
  w::raise(window, kFailOrder);
  window.setActive(false);
  return fail;
}

}  // namespace blobfall
