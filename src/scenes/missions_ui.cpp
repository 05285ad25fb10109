/*
 * Builds the mission screen as one hidden page: first the "not yet" and reward windows, then a row
 * for each entry of the mission list. The rows share both windows, so the windows have to exist
 * before the first row is made. A row puts a Mission on its claim button and hands it the windows,
 * the banner and the progress text. A tap on the button writes the row's reward into the shared
 * window, then lets the mission decide the claim.
 */
#include "scenes/missions_ui.h"

#include <string>

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/fill_bar.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "meta/mission.h"
#include "meta/mission_list.h"
#include "meta/reward_window.h"
#include "play/control_names.h"
#include "play/preference_keys.h"
#include "scenes/menu_navigation.h"
#include "scenes/menu_widgets.h"
#include "scenes/mission_progress.h"
#include "scenes/ui_window.h"

namespace blobfall {
namespace {

using engine::Shape;
using namespace menu;

// Rows sit at 270, 404, 538 and so on from the top; a step of 134 against a row height of 122
// leaves a gap of 12 units.
constexpr float kRowTop = 270.0f;
constexpr float kRowStep = 134.0f;

// A window over the mission screen, hidden before its parts are made.
engine::SceneObject& windowCard(UiFactory& ui, engine::SceneObject& root, const char* name, float height,
                                engine::SceneObject*& card_) {
  const MenuWindow window = dimmedCard(ui, name, root, {880.0f, height});
  // The card comes back through the reference parameter to hold the contents, while the returned
  // backdrop is what shows or hides the whole window.
  card_ = window.card;
  window.backdrop->setActive(false);
  return *window.backdrop;
}

engine::SceneObject& incompleteWindow(UiFactory& ui, engine::SceneObject& root) {
  engine::SceneObject* panel = nullptr;
  engine::SceneObject& window = windowCard(ui, root, "MissionIncomplete", 640.0f, panel);
  blobFace(ui, "Blob", panel, {{0.5f, 0.0f}, {0.0f, 130.0f}, {150.0f, 150.0f}}, kBlobColours[1], {0.6f, 0.6f});
  ui.text("Title", panel, {{0.5f, 0.0f}, {0.0f, 275.0f}, {800.0f, 100.0f}}, "Not yet!", 80.0f, kInk, true);
  ui.text("Body", panel, {{0.5f, 0.0f}, {0.0f, 400.0f}, {800.0f, 130.0f}},
          "Deliver more blobs of this\ncolour, then claim again.", 46.0f, kMuted);
  ui.button("MissionIncompleteOk", panel, {{0.5f, 1.0f}, {0.0f, -100.0f}, {420.0f, 130.0f}}, "OK", kButton,
            [&window] { window.setActive(false); })
      .fontSize = 60.0f;
  return window;
}

// What a row needs from the shared reward window; the pointers own nothing and point at components
// on scene objects.
struct RewardParts {
  RewardWindow* window = nullptr;
  engine::Text* amount = nullptr;
};

RewardParts rewardWindow(UiFactory& ui, engine::SceneObject& root) {
  engine::SceneObject* panel = nullptr;
  engine::SceneObject& window = windowCard(ui, root, "MissionReward", 760.0f, panel);
  ui.image("Glow", panel, {{0.5f, 0.0f}, {0.0f, 190.0f}, {620.0f, 420.0f}}, {1.0f, 0.8f, 0.3f, 0.4f}, Shape::Glow);
  coinIcon(ui, panel, {{0.5f, 0.0f}, {0.0f, 190.0f}, {200.0f, 200.0f}});
  ui.text("Title", panel, {{0.5f, 0.0f}, {0.0f, 370.0f}, {800.0f, 100.0f}}, "Mission complete!", 76.0f, kInk, true);
  // Left empty here, because the sum depends on the row that is claimed; that row's click handler
  // fills it in.
  engine::Text& amount =
      ui.text("Amount", panel, {{0.5f, 0.0f}, {0.0f, 480.0f}, {800.0f, 100.0f}}, "", 84.0f, kGold, true);
  auto& reward = window.addComponent<RewardWindow>();
  ui.button(kMissionRewardClose, panel, {{0.5f, 1.0f}, {0.0f, -100.0f}, {440.0f, 130.0f}}, "Great!", kGo,
            [&reward] { reward.DestroySelf(); })
      .fontSize = 60.0f;
  return {&reward, &amount};
}

void missionRow(UiFactory& ui, engine::SceneObject& root, const MissionEntry& entry, float y,
                const RewardParts& reward, engine::SceneObject& incomplete) {
  engine::SceneObject& row = card(ui, entry.name, &root, {{0.5f, 0.0f}, {0.0f, y}, {1000.0f, 122.0f}}, kPanel, 40.0f);
  // A type without a delivered key has no colour of its own: it gets the muted one, and its value
  // is not used as an index into kBlobColours.
  const bool colour = keys::delivered(entry.type) != nullptr;
  blobFace(ui, "Blob", &row, {{0.0f, 0.5f}, {70.0f, 0.0f}, {84.0f, 84.0f}},
           colour ? kBlobColours[static_cast<std::size_t>(entry.type)] : kMuted, {0.5f, 0.3f});
  ui.text("Title", &row, {{0.0f, 0.5f}, {135.0f, -22.0f}, {560.0f, 56.0f}, {0.0f, 0.5f}}, missionTitle(entry), 42.0f,
          kInk, true)
      .alignment = engine::TextAlign::Left;
  auto& bar = ui.group("Bar", &row, {{0.0f, 0.5f}, {135.0f, 30.0f}, {200.0f, 22.0f}, {0.0f, 0.5f}})
                  .addComponent<engine::FillBar>();
  bar.backgroundColor = {1.0f, 1.0f, 1.0f, 0.14f};
  bar.fillColor = colour ? kBlobColours[static_cast<std::size_t>(entry.type)] : kMuted;
  engine::Text& progress =
      ui.text("Progress", &row, {{0.0f, 0.5f}, {352.0f, 30.0f}, {140.0f, 48.0f}, {0.0f, 0.5f}}, "", 36.0f, kMuted);
  progress.alignment = engine::TextAlign::Left;
  // Worked out once and used for both the row's label and the text of the reward window, so the
  // two show the same sum.
  const int coins = Mission::kCoinsPerBlob * entry.requirement;
  coinIcon(ui, &row, {{0.0f, 0.5f}, {520.0f, 30.0f}, {44.0f, 44.0f}});
  ui.text("Reward", &row, {{0.0f, 0.5f}, {552.0f, 30.0f}, {200.0f, 48.0f}, {0.0f, 0.5f}}, std::to_string(coins), 38.0f,
          kGold, true)
      .alignment = engine::TextAlign::Left;

  // Made without a handler, since the handler needs the Mission that is added to this button's own
  // object further down.
  engine::Button& claim =
      ui.button("ClaimMission", &row, {{1.0f, 0.5f}, {-130.0f, 0.0f}, {210.0f, 90.0f}}, "Claim", kGo, nullptr);
  claim.fontSize = 46.0f;
  // Shares the button's anchor and offset and is 230 wide against 210, so it reaches 10 units past
  // the button on either side.
  engine::Image& banner =
      ui.image("Banner", &row, {{1.0f, 0.5f}, {-130.0f, 0.0f}, {230.0f, 90.0f}}, {0.95f, 0.72f, 0.2f, 1.0f});
  ui.text("Label", &banner.object(), {{0.5f, 0.5f}, {}, {220.0f, 80.0f}}, "Claimed", 44.0f, {0.3f, 0.18f, 0.02f, 1.0f},
          true);

  auto& mission = claim.object().addComponent<Mission>();
  mission.MissionName = entry.name;
  mission.Type = entry.type;
  mission.Requirement = entry.requirement;
  mission.RewardShow = reward.window;
  mission.Banner = banner.object();
  mission.NumberText = progress;
  mission.MissionIncompleteWindow = incomplete;
  auto& look = row.addComponent<MissionProgress>();
  look.mission = mission;
  look.bar = bar;
  look.claim = claim;
  engine::Text* amount = reward.amount;
  // The amount goes in before the claim, so the shared window already holds this row's sum, not
  // the last one's, if the claim shows it.
  claim.onClick = [&mission, amount, coins] {
    amount->setText("+" + std::to_string(coins) + " coins");
    mission.ClaimReward();
  };
}

}  // namespace

engine::SceneObject& buildMissionsScreen(UiFactory& ui, const MenuRig& rig,
                                         std::vector<engine::Handle<engine::SceneObject>>& dialogs) {
  MenuNavigation& navigation = rig.navigation;
  const Page screen = page(ui, kMissionsScreen, "Missions", [&navigation] { navigation.Back(); });
  engine::SceneObject& incomplete = incompleteWindow(ui, *screen.root);
  const RewardParts reward = rewardWindow(ui, *screen.root);
  // The rows join the same root after these windows, so the windows are raised explicitly instead
  // of relying on creation order.
  window::raise(incomplete);
  window::raise(reward.window->object());
  float y = kRowTop;
  for (const MissionEntry& entry : missionList()) {
    missionRow(ui, *screen.root, entry, y, reward, incomplete);
    y += kRowStep;
  }
  dialogs.emplace_back(incomplete);
  dialogs.emplace_back(reward.window->object());
  screen.root->setActive(false);
  return *screen.root;
}

}  // namespace blobfall
