/*
 * Wraps each bot type in a factory through one template, so a single flag picks which bot is added
 * and wired to its scene's creators and buttons.
 */
#include "bots/play_bots.h"

#include "bots/autoplay_bot.h"
#include "bots/human_paced_bot.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "play/blob_creator.h"
#include "play/goal_creator2.h"
#include "play/scene_lookup.h"

namespace blobfall {
namespace {

// `Bot` must have `blobCreator`, `goalCreator` and `buttons` as accessible members, or its
// instantiation in `playBots` fails to compile.
template <class Bot>
class BotOf : public BotFactory {
 public:
  void addPlayBot(const PlayBotLinks& links) const override {
    auto& bot = links.manager.addComponent<Bot>();
    bot.blobCreator = links.blobCreator;
    bot.goalCreator = links.goalCreator;
    bot.buttons.decline = links.declineButton;
    bot.buttons.watch = links.watchButton;
  }
};

}  // namespace

std::shared_ptr<const BotFactory> playBots(bool humanPaced) {
  if (humanPaced) return std::make_shared<const BotOf<HumanPacedBot>>();
  return std::make_shared<const BotOf<AutoplayBot>>();
}

void summarizeBots(engine::Scene& scene, nlohmann::json& summary) {
  // With no such bot found, both keys stay absent rather than zero.
  if (const auto* bot = firstShown<HumanPacedBot>(scene)) {
    summary["bot_grabs"] = bot->grabs();
    summary["bot_misses"] = bot->misses();
  }
}

}  // namespace blobfall
