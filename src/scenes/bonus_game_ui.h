#pragma once
// The bonus game's looks: the glurbo that lies on the field, its count on the HUD, and the
// window of shards over the end screen with its prize display, the claim window and the
// close control, which asks before a prize is left behind. Each shard is a tap control with
// a break animation whose events call the shard's steps; a broken shard takes no more taps,
// and once the last glurbo is spent no shard does.

#include "engine/core/prefab.h"
#include "scenes/ui_factory.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace blobfall {

class GameOverManager;
class GlurboCreator;

/// Shards in the bonus game's field.
inline constexpr int kShardCount = 9;

/// A glurbo on the field: a glowing gem with a trigger and its `Glurbo`.
engine::Prefab makeGlurboTemplate();
/// Gives the level's creator its template, its pick-up sound and the HUD count to keep,
/// which reads "0/2" until a glurbo is picked up.
void authorGlurboCreator(GlurboCreator& creator, engine::Text* hudCount);
/// The HUD's glurbo count with a glurbo beside it; `place` is the count's box.
engine::Text& buildGlurboCount(UiFactory& ui, engine::SceneObject* parent, const UiPlace& place);
/// Builds the bonus game under the end screen's `root`, hidden until the screen's bonus
/// button opens it, and joins it to `screen` and to the level's `creator`.
void buildBonusGame(UiFactory& ui, engine::SceneObject& root, GameOverManager& screen, GlurboCreator& creator);

}  // namespace blobfall
