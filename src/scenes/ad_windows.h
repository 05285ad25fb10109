#pragma once
// The windows of the ads: the card a shown ad is drawn as (a house ad for the game's own
// features, with its countdown, skip and close controls) and the failure window that says an
// ad could not be shown.

#include "engine/platform/local_ad_network.h"

namespace engine {
class Scene;
class SceneObject;
class Text;
}  // namespace engine

namespace blobfall {

class AdFail;

/// Names of the card's and the failure window's controls, for the bots.
inline constexpr const char* kAdCloseButton = "AdCloseButton";
inline constexpr const char* kAdSkipButton = "AdSkipButton";
inline constexpr const char* kAdFailButton = "AdFailButton";

/// Shows `shown` on a card over everything in `scene`.
void showAdCard(engine::Scene& scene, engine::AdShow shown);

/// Builds the failure window under `parent` (null: the scene's root), hidden. `message` is
/// the window's text; null keeps the one line it has.
AdFail& buildAdFailWindow(engine::Scene& scene, engine::SceneObject* parent, engine::Text** message = nullptr);

}  // namespace blobfall
