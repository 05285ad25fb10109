#include <gtest/gtest.h>

#include <string>

#include "maps/procedural_fixture.h"
#include "play/score_rule.h"

namespace blobfall {
namespace {

using testing::ProceduralFixture;

// The demo bot on generated maps, early, middle and late levels: most judged blobs land in
// the goal of their colour, whatever the tilted goals and blocks in the way.
TEST(MapAutoplay, TheBotDeliversMostBlobsOnGeneratedMaps) {
  PlaySceneOptions options;
  options.autoplay = true;
  for (int level : {3, 12, 51})
    for (std::uint64_t seed : {3u, 4u}) {
      SCOPED_TRACE("level " + std::to_string(level) + ", seed " + std::to_string(seed));
      ProceduralFixture f(level, seed, {}, options);
      f.load();
      f.frames(3600);  // a minute: every pole group is in and one may be moving
      int judged = 0;
      int correct = 0;
      for (const ScoreRule* rule : f.scene().findAll<ScoreRule>()) {
        judged += rule->judged();
        correct += rule->correct();
      }
      EXPECT_GE(correct, 8);
      EXPECT_GE(correct, 0.7 * judged);
    }
}

}  // namespace
}  // namespace blobfall
