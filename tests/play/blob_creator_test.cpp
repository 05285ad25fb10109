/*
 * Checks how blobs enter and leave play: the timed drops, the limited supply, the removal of blobs
 * that fall or get stuck, and the continue offer or end screen once the field is empty. Most tests
 * set the creator's timer or supply directly and run one frame of zero length, which lets it act
 * without physics moving anything. The tests about lying and held blobs run real frames with a
 * shelf and a simulated finger instead. Removal and the offer come in separate frames, so a test
 * has to run on a little after the last blob goes.
 */
#include "play/blob_creator.h"

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/camera.h"
#include "engine/physics/rigid_body_2d.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_effect.h"
#include "engine/render/trail.h"
#include "play/blob.h"
#include "play/score_keeper.h"
#include "play_field_fixture.h"
#include "support/engine_fixture.h"

namespace blobfall {
namespace {

using testing_support::EngineFixture;

// Drops the first blob, then freezes the field so only the schedule moves blobs.
struct Frozen {
  // Declared before the engine because the engine's builder fills it in; members are built in this
  // order and destroyed in reverse.
  SpawnerField field;
  EngineFixture f{field.builder()};
  Frozen() { f.frames(1, 0.0f); }
  void clearField() {
    // Walks a copy, since destroying a blob takes it out of the creator's own list.
    for (const auto& blob : std::vector(field.creator->spawns())) field.creator->destroySpecific(*blob);
  }
};

// Place and size are random, so twenty seeds are tried; a single one could land in range by luck.
TEST(BlobCreator, FirstDropIsGreenInsideTheNarrowRange) {
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    SpawnerField field;
    EngineFixture f(field.builder(), seed);
    // Set after the scene is built but before the first frame, when the drop happens. The range
    // lies wholly outside ±2.2, so a drop that used it would fail.
    field.creator->MinXRange = 50.0f;  // ignored by the first drop
    field.creator->MaxXRange = 60.0f;
    f.frames(1, 0.0f);
    ASSERT_EQ(field.creator->spawns().size(), 1u);
    const engine::SceneObject& blob = *field.creator->spawns()[0];
    EXPECT_EQ(blob.getComponent<Blob>()->getType(), 2);
    EXPECT_GE(blob.position().x, -2.2f);
    EXPECT_LE(blob.position().x, 2.2f);
    EXPECT_EQ(blob.name(), "Blob(Clone)");
    const float s = blob.localScale().x;
    EXPECT_GE(s, 1.25f);
    EXPECT_LE(s, 2.5f);
  }
}

// The limits are exclusive: 10.0 s still keeps one blob and 10.01 s keeps two. Exactly 50.0 s
// belongs to neither neighbouring band, so nothing joins the first blob. A single frame makes up
// the whole shortage, up to six drops at once.
TEST(BlobCreator, ScheduleKeepsMoreInPlayAsTheLevelRuns) {
  const struct { float timer; int expected; } cases[] = {
      {5.0f, 1},   {10.0f, 1},   {10.01f, 2},  {49.9f, 2},   {50.0f, 1},   {50.01f, 3},  {100.0f, 3},
      {100.01f, 4}, {150.0f, 4},  {150.01f, 5}, {200.0f, 5},  {200.01f, 6}, {300.0f, 6}, {300.01f, 7},
  };
  for (const auto& c : cases) {
    Frozen t;
    t.field.creator->setTimer(c.timer);
    t.f.frames(1, 0.0f);
    EXPECT_EQ(t.field.creator->getSpawnCount(), c.expected) << "timer " << c.timer;
  }
}

TEST(BlobCreator, EmptyFieldGetsOneDropAndTheLastBlobEmptiesTheSupply) {
  Frozen t;
  t.clearField();
  t.f.frames(1, 0.0f);
  EXPECT_EQ(t.field.creator->getSpawnCount(), 1);

  Frozen last;
  // At 60 s the schedule wants three blobs, but one in play and one in supply can only make two.
  last.field.creator->BallsLeft = 1;
  last.field.creator->setTimer(60.0f);
  last.f.frames(1, 0.0f);
  EXPECT_EQ(last.field.creator->getSpawnCount(), 2);
  EXPECT_EQ(last.field.creator->getBlobsLeft(), 0);
}

// Notes the supply left each time the warning state is entered.
class NoteSupplyOnEntry : public engine::StateBehaviour {
 public:
  // Points at the field's pointer rather than at the creator, so the creator is looked up when the
  // state is entered.
  BlobCreator** creator;
  std::vector<int>* seen;
  NoteSupplyOnEntry(BlobCreator** c, std::vector<int>* s) : creator(c), seen(s) {}
  void onStateEnter() override { seen->push_back((*creator)->getBlobsLeft()); }
};

TEST(BlobCreator, SupplyOfFifteenWarnsAtFiveAndZero) {
  SpawnerField field;
  field.supply = 16;  // the first drop takes one
  std::vector<int> warnedAt;
  EngineFixture f([&](engine::Scene& scene) {
    field.builder()(scene);
    auto& anim = scene.createObject("Supply").addComponent<engine::Animator>();
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->states = {{"Idle", nullptr, "", {}}, {"Warning", nullptr, "", {std::make_shared<NoteSupplyOnEntry>(&field.creator, &warnedAt)}}};
    controller->transitions = {{"", engine::nameHash("Warning"), "Warning"}};
    anim.setController(controller);
    field.creator->BallsLeftAnim = anim;
  });
  // Emptying the field forces one drop a frame, which takes the supply down one at a time past
  // every possible warning. The cap of 40 ends the loop if the supply ever stops falling.
  for (int i = 0; i < 40 && field.creator->getBlobsLeft() > 0; ++i) {
    for (const auto& blob : std::vector(field.creator->spawns())) field.creator->destroySpecific(*blob);
    f.frames(1, 0.0f);
  }
  EXPECT_EQ(field.creator->getBlobsLeft(), 0);
  EXPECT_EQ(warnedAt, (std::vector<int>{5, 0}));
}

TEST(BlobCreator, BlobsBelowTheFieldLeaveInOneFrame) {
  Frozen t;
  t.field.creator->setTimer(20.0f);
  t.f.frames(1, 0.0f);
  ASSERT_EQ(t.field.creator->getSpawnCount(), 2);
  for (const auto& blob : t.field.creator->spawns()) blob->setPosition({0.0f, -8.5f, 0.0f});
  // Emptied only after the second blob has dropped; otherwise the field would replace the fallen
  // ones and the count would not reach 0.
  t.field.creator->BallsLeft = 0;
  t.f.frames(1, 0.0f);
  EXPECT_EQ(t.field.creator->getSpawnCount(), 0);
  EXPECT_EQ(t.field.creator->blobsFallen(), 2);
}

// The first blob lying on a shelf whose top is at `shelfTop`, the supply used up so nothing
// else drops; the field runs in real frames. The blob is held by handle: the field may take
// it away at any time, held or not.
struct OnShelf {
  Frozen t;
  // Relies on the frame run by the member above, which has already dropped the first blob.
  engine::Handle<engine::SceneObject> blob = t.field.creator->spawns().at(0);
  explicit OnShelf(float shelfTop) {
    engine::SceneObject& shelf = t.f.scene().createObject("Shelf");
    // The box is 0.5 high and placed by its centre, so half its height comes off to put the top at
    // the wanted level.
    shelf.setPosition({0.0f, shelfTop - 0.25f, 0.0f});
    shelf.addComponent<engine::BoxCollider2D>().setSize({8.0f, 0.5f});
    blob->setPosition({0.0f, shelfTop + 1.0f, 0.0f});
    t.field.creator->BallsLeft = 0;
  }
  bool inPlay() const { return t.field.creator->getSpawnCount() == 1; }
  // Sixty frames make a second and part of a frame is dropped: 4.8 s is 288 frames.
  void seconds(float s) { t.f.frames(static_cast<int>(s * 60.0f)); }
  // Presses on the blob's first ring point, turned into screen coordinates because fingers work in
  // those. A failed ASSERT here leaves only this helper, and the calling test goes on.
  void hold() {
    ASSERT_TRUE(blob);
    const engine::Vec3 at = blob->getComponent<Blob>()->referencePoints()[0]->position();
    const engine::Vec3 screen = engine::Camera::main(t.f.scene())->worldToScreenPoint(at);
    t.f.fingers().press(1, {screen.x, screen.y});
    t.f.engine().frame(EngineFixture::kFrame);
    ASSERT_TRUE(isHeld(*blob));
  }
  void letGo() {
    t.f.fingers().beginFrame();
    t.f.fingers().release(1);
    t.f.engine().frame(EngineFixture::kFrame);
    // The handle is tested first because the blob may have been taken away while the finger was
    // down.
    ASSERT_FALSE(blob && isHeld(*blob));
  }
};

TEST(BlobCreator, ABlobLyingAboveTheFieldUnheldForFiveSecondsCountsAsFallen) {
  OnShelf above(BlobCreator::kDropLowest + 0.5f);
  above.seconds(4.8f);
  EXPECT_TRUE(above.inPlay());
  EXPECT_GT(above.blob->position().y, BlobCreator::kDropLowest);
  above.seconds(0.4f);
  EXPECT_FALSE(above.inPlay());
  EXPECT_EQ(above.t.field.creator->blobsFallen(), 1);
  above.seconds(0.1f);
  EXPECT_TRUE(above.t.field.offer->activeSelf());  // the field is empty at last

  // Eight seconds is past the five-second limit above the field but short of the ten-second limit
  // for lying still, so only the first rule is ruled out here.
  OnShelf inField(4.0f);
  inField.seconds(8.0f);
  EXPECT_TRUE(inField.inPlay());
}

// Before and after the hold the blob lies for 3 + 4.5 = 7.5 s, so it would be gone if the hold had
// merely paused the count. Another 0.8 s makes 5.3 s since the release.
TEST(BlobCreator, HoldingABlobAboveTheFieldRestartsItsTime) {
  OnShelf held(BlobCreator::kDropLowest + 0.5f);
  held.seconds(3.0f);
  held.hold();
  held.seconds(6.0f);
  EXPECT_TRUE(held.inPlay());
  held.letGo();
  held.seconds(4.5f);
  EXPECT_TRUE(held.inPlay());
  held.seconds(0.8f);
  EXPECT_FALSE(held.inPlay());
}

// A blob lying on a shelf in the field, wedged or balanced where no goal takes it, keeps the
// field from emptying: with the supply used up it goes after ten still seconds; a hold in
// between starts the count again, and while blobs are left to drop it stays for the player.
TEST(BlobCreator, ABlobLyingStillTenSecondsWithTheSupplyUsedUpIsTakenAway) {
  OnShelf still(0.0f);
  still.seconds(9.8f);
  EXPECT_TRUE(still.inPlay());
  // Copied now, because the blob is gone by the time the puff's place is compared with it.
  const engine::Vec3 lay = still.blob->position();
  still.seconds(0.4f);
  EXPECT_FALSE(still.inPlay());
  EXPECT_EQ(still.t.field.creator->blobsLyingStill(), 1);
  // A blob removed for lying still is counted in both totals.
  EXPECT_EQ(still.t.field.creator->blobsFallen(), 1);
  const auto* puff = still.t.f.scene().find("Puff")->getComponent<engine::ParticleEffect>();
  EXPECT_GT(puff->particleCount(), 0);
  EXPECT_LT((puff->object().position() - lay).length(), 0.05f);
  still.seconds(0.1f);
  EXPECT_TRUE(still.t.field.offer->activeSelf());

  OnShelf held(0.0f);
  held.seconds(6.0f);
  held.hold();
  held.seconds(1.0f);
  held.letGo();
  held.seconds(9.5f);
  EXPECT_TRUE(held.inPlay());
  held.seconds(1.0f);
  EXPECT_FALSE(held.inPlay());

  OnShelf supplied(0.0f);
  supplied.t.field.creator->BallsLeft = 1;
  // Capping the field at one blob keeps the last one in supply from dropping, so the supply stays
  // above zero for all twelve seconds.
  supplied.t.field.creator->mostInPlay = 1;
  supplied.seconds(12.0f);
  EXPECT_TRUE(supplied.inPlay());
  EXPECT_EQ(supplied.t.field.creator->blobsLyingStill(), 0);
}

TEST(BlobCreator, ABlobTakenAwayWhileHeldLeavesTheFingerAndTheFieldGoingOn) {
  OnShelf held(0.0f);
  held.seconds(1.0f);
  held.hold();
  held.t.field.creator->destroySpecific(*held.blob);
  // The finger stays down for half a second with nothing under it, so frames run with a hold whose
  // blob no longer exists.
  held.seconds(0.5f);
  EXPECT_FALSE(held.blob);
  EXPECT_FALSE(held.inPlay());
  held.letGo();
  held.seconds(0.5f);
  EXPECT_TRUE(held.t.field.offer->activeSelf()) << "the field is empty and offers a continue";
}

TEST(BlobCreator, ColourPowerTurnsEveryBlobAndLastsOnThem) {
  Frozen t;
  t.field.creator->setTimer(60.0f);
  t.f.frames(1, 0.0f);
  ASSERT_EQ(t.field.creator->getSpawnCount(), 3);
  t.field.creator->ActivateSuperPower(0);
  // Switched off with no frame in between: the change is made on the blobs at once and is not
  // undone when the power ends.
  t.field.creator->DeactivateSuperPower();
  for (const auto& blob : t.field.creator->spawns()) {
    EXPECT_EQ(blob->getComponent<Blob>()->getType(), 0);
    EXPECT_TRUE(blob->getComponent<engine::Trail>()->emitting());
    EXPECT_FLOAT_EQ(blob->getComponent<engine::RigidBody2D>()->mass(), 2.5f);
    EXPECT_EQ(blob->getComponent<engine::MeshRenderer>()->material.color(), engine::Color::rgba8(0, 0, 255));
  }
}

TEST(BlobCreator, EmptyFieldOffersTwoContinuesThenEnds) {
  Frozen t;
  BlobCreator& c = *t.field.creator;
  auto drain = [&] {
    // The supply goes first, so that the frame after clearing finds nothing to drop and has to
    // offer or end.
    c.BallsLeft = 0;
    t.clearField();
    t.f.frames(1, 0.0f);
  };
  drain();
  EXPECT_TRUE(t.field.offer->activeSelf());
  EXPECT_FALSE(c.gameEnded());
  c.KeepGoing();
  EXPECT_EQ(c.getBlobsLeft(), 5);
  EXPECT_FALSE(t.field.offer->activeSelf());
  drain();
  EXPECT_TRUE(t.field.offer->activeSelf());
  c.KeepGoing();
  drain();
  EXPECT_TRUE(c.gameEnded());
  EXPECT_TRUE(t.field.endScreen->activeSelf());
  EXPECT_TRUE(t.field.keeper->gameEnded);
}

// The field is drained as in the test above; only the three blobs already put make it end at once.
TEST(BlobCreator, QuotaMetEndsWithoutAnOffer) {
  Frozen t;
  t.field.keeper->BallsPut = 3;
  t.field.creator->BallsLeft = 0;
  t.clearField();
  t.f.frames(1, 0.0f);
  EXPECT_TRUE(t.field.creator->gameEnded());
  EXPECT_FALSE(t.field.offer->activeSelf());
}

TEST(BlobCreator, LevelOneNarrowsDropsAndSetsFifteen) {
  Frozen t;
  for (const int other : {0, 2}) {
    t.field.creator->SetLevel(other);
    EXPECT_EQ(t.field.creator->getBlobsLeft(), 29) << "level " << other;
  }
  // Level 1 replaces the supply outright and narrows the range to the same ±2.2 as the first drop.
  t.field.creator->SetLevel(1);
  EXPECT_EQ(t.field.creator->getBlobsLeft(), 15);
  EXPECT_FLOAT_EQ(t.field.creator->MinXRange, -2.2f);
  EXPECT_FLOAT_EQ(t.field.creator->MaxXRange, 2.2f);
}

}  // namespace
}  // namespace blobfall
