#pragma once
// The bots the program hands the scene list: the instant demo bot, or the one that plays at a
// person's pace, added to each play scene; and what a run's summary reads off them.

#include <memory>

#include <nlohmann/json.hpp>

#include "scenes/bot_factory.h"

namespace engine {
class Scene;
}

namespace blobfall {

/// The factory of the demo bot, or with `humanPaced` of the bot that plays at a person's pace.
std::shared_ptr<const BotFactory> playBots(bool humanPaced);

/// Adds the bot's own counters of `scene` to the run summary (a person-paced bot's grabs and
/// misses).
void summarizeBots(engine::Scene& scene, nlohmann::json& summary);

}  // namespace blobfall
