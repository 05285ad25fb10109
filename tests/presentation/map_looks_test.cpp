// The four map looks: what each one shows, plays and names, and that nothing else changes them.

#include "presentation/map_looks.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/ui/text.h"
#include "presentation/map_backdrop.h"
#include "support/engine_fixture.h"

namespace blobfall {
namespace {

// One row of the table below: a look's number, the volume and pitch its music must get, and which
// of the three effect objects must be active.
struct LookCase {
  int look;
  float volume;
  float pitch;
  bool space;
  bool lava;
  bool snow;
};

// Every test gets a fresh fixture, so no look carries over from one test to the next. `scene` must
// stay declared before `looks`, because members are initialised in that order and `buildMapLooks`
// works on the scene.
class MapLooksTest : public ::testing::Test {
 protected:
  engine::Scene scene;
  MapLookSet looks = buildMapLooks(scene);

  // The look the backdrop component itself holds, which is -1 until a look has been shown.
  int paintedLook() const { return looks.mapBgObj->getComponent<MapBackdrop>()->look(); }
};

TEST_F(MapLooksTest, BuildsEveryPartWithNothingShownOrPlaying) {
  ASSERT_TRUE(looks.mapObj && looks.mapBgObj && looks.mainMusic && looks.trackCredits);
  ASSERT_TRUE(looks.mapSpacePS && looks.mapLavaPS && looks.mapSnowPS);
  EXPECT_TRUE(looks.mapObj->activeSelf());
  EXPECT_FALSE(looks.mapBgObj->activeSelf());
  EXPECT_FALSE(looks.mapSpacePS->activeSelf());
  EXPECT_FALSE(looks.mapLavaPS->activeSelf());
  EXPECT_FALSE(looks.mapSnowPS->activeSelf());
  EXPECT_EQ(looks.mainMusic->group, engine::MixerGroup::Music);
  EXPECT_EQ(looks.mainMusic->playCount(), 0);
  for (int i = 0; i < kMapLookCount; ++i) {
    ASSERT_NE(looks.clips[i], nullptr);
    // Compares each pair of clips once. Were two looks to share a clip, the later checks on
    // `stream` could not tell them apart.
    for (int j = 0; j < i; ++j) EXPECT_NE(looks.clips[i], looks.clips[j]);
    const std::string& line = looks.credits[i];
    // A credit needs text on both sides of the three-character separator. In "A - B" the dash is
    // at 1, and 1 + 3 = 4 is the index of the B, still below the size of 5.
    const auto dash = line.find(" - ");
    ASSERT_NE(dash, std::string::npos) << line;
    EXPECT_GT(dash, 0u) << line;
    EXPECT_LT(dash + 3, line.size()) << line;
  }
}

TEST_F(MapLooksTest, EachLookSetsBackgroundMusicCreditsAndEffectsByTheTable) {
  const LookCase cases[] = {
      {0, 0.9f, 1.23f, true, false, false},
      {1, 0.217f, 1.0f, false, false, true},
      {2, 0.168f, 1.0f, false, true, false},
      {3, 0.656f, 1.0f, false, false, true},
  };
  // Counts on across the rows, so the expected totals are 1, 2, 3 and 4: each change of look must
  // start the music exactly once.
  int plays = 0;
  // Each look over the one before, so every part is seen switching both ways.
  for (const LookCase& c : cases) {
    SCOPED_TRACE(c.look);
    showMapLook(looks, c.look);
    EXPECT_FALSE(looks.mapObj->activeSelf());
    EXPECT_TRUE(looks.mapBgObj->activeSelf());
    EXPECT_EQ(paintedLook(), c.look);
    EXPECT_EQ(looks.mainMusic->stream, looks.clips[c.look]);
    EXPECT_FLOAT_EQ(looks.mainMusic->volume, c.volume);
    EXPECT_FLOAT_EQ(looks.mainMusic->pitch, c.pitch);
    EXPECT_EQ(looks.mainMusic->playCount(), ++plays);
    EXPECT_EQ(looks.trackCredits->text, looks.credits[c.look]);
    EXPECT_EQ(looks.mapSpacePS->activeSelf(), c.space);
    EXPECT_EQ(looks.mapLavaPS->activeSelf(), c.lava);
    EXPECT_EQ(looks.mapSnowPS->activeSelf(), c.snow);
  }
}

TEST_F(MapLooksTest, ALookOutsideZeroToThreeChangesNothing) {
  // Both neighbours of the valid range and one number far outside it, tried before any look has
  // been shown, so everything must still be as it was built.
  for (const int look : {-1, 4, 100}) showMapLook(looks, look);
  EXPECT_TRUE(looks.mapObj->activeSelf());
  EXPECT_FALSE(looks.mapBgObj->activeSelf());
  EXPECT_EQ(paintedLook(), -1);
  EXPECT_EQ(looks.mainMusic->playCount(), 0);
  EXPECT_EQ(looks.mainMusic->stream, nullptr);
  EXPECT_TRUE(looks.trackCredits->text.empty());
  EXPECT_FALSE(looks.mapSpacePS->activeSelf());

  // The same rule once a look is up: 7 must leave look 2 complete, and a play count still at 1
  // shows that its music was not restarted.
  showMapLook(looks, 2);
  showMapLook(looks, 7);
  EXPECT_EQ(paintedLook(), 2);
  EXPECT_EQ(looks.mainMusic->stream, looks.clips[2]);
  EXPECT_FLOAT_EQ(looks.mainMusic->volume, 0.168f);
  EXPECT_EQ(looks.mainMusic->playCount(), 1);
  EXPECT_EQ(looks.trackCredits->text, looks.credits[2]);
  EXPECT_TRUE(looks.mapLavaPS->activeSelf());
  EXPECT_FALSE(looks.mapSnowPS->activeSelf());
}

TEST(MapLooksBackdropTest, TheScenesOwnBackdropIsGatheredUnderItsBackgroundAndHiddenByALook) {
  engine::Scene scene;
  // All three objects have to exist before `buildMapLooks`, since gathering the backdrop happens
  // during that call.
  engine::SceneObject& glow = scene.createObject("Backdrop");
  engine::SceneObject& field = scene.createObject("Field");
  engine::SceneObject& nested = scene.createObject("Backdrop", &field);
  const MapLookSet looks = buildMapLooks(scene);
  EXPECT_EQ(glow.parent(), looks.mapObj);
  EXPECT_EQ(nested.parent(), &field) << "only the scene's own backdrop, not a part of something else";
  EXPECT_TRUE(glow.activeInHierarchy());
  showMapLook(looks, 1);
  // `activeInHierarchy` is what matters here: the look switches off the parent `mapObj`, which
  // hides the glow along with it.
  EXPECT_FALSE(glow.activeInHierarchy());
  EXPECT_TRUE(nested.activeInHierarchy());
}

TEST(MapLookCredit, TheCreditFadesAwayAFewSecondsIntoTheLevel) {
  testing_support::EngineFixture f{[](engine::Scene& scene) { showMapLook(buildMapLooks(scene), 2); }};
  f.frames(60);
  const engine::SceneObject* credit = f.scene().find("TrackCredits");
  ASSERT_NE(credit, nullptr);
  EXPECT_TRUE(credit->activeSelf());
  EXPECT_EQ(credit->getComponent<engine::Text>()->text.empty(), false);
  // By now 420 frames have run in all, and the credit object itself must be switched off, not just
  // left without text.
  f.frames(60 * 6);
  EXPECT_FALSE(credit->activeSelf());
}

}  // namespace
}  // namespace blobfall
