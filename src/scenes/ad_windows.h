#pragma once
// The windows of the ads: the card a shown ad is drawn as (a house ad for the game's own
// features, with its countdown, skip and close controls) and the failure window that says an
// ad could not be shown.

#include "engine/platform/local_ad_network.h"
#include "play/control_names.h"

namespace engine {
class Scene;
class SceneObject;
class Text;
}  // namespace engine

namespace blobfall {

class AdFail;

/// The card's skip control, for the tests; the bots' controls are named in control_names.h.
inline constexpr const char* kAdSkipButton = "AdSkipButton";

/// Shows `shown` on a card over everything in `scene`.
void showAdCard(engine::Scene& scene, engine::AdShow shown);

/// Builds the failure window under `parent` (null: the scene's root), hidden. `message` is
/// the window's text; null keeps the one line it has.
AdFail& buildAdFailWindow(engine::Scene& scene, engine::SceneObject* parent, engine::Text** message = nullptr);

}  // namespace blobfall
