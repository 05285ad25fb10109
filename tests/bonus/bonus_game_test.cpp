// The bonus game's components in small scenes run through the real engine frame: the
// glurbo creator and its glurbos on a bare field, the shards over a prize display, and the
// claim control.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "bonus/claim_prize.h"
#include "bonus/glurbo.h"
#include "bonus/glurbo_creator.h"
#include "bonus/shard.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/hash.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigid_body_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "meta/money_pool.h"
#include "scenes/authored_field.h"
#include "scenes/bonus_game_ui.h"
#include "support/engine_fixture.h"
#include "support/recording_ads.h"

namespace blobfall {
namespace {

using testing_support::EngineFixture;
using testing_support::RecordingAds;

engine::Prefab glurboTemplate() {
  return {"Glurbo", [](engine::SceneObject& root) {
            auto& trigger = root.addComponent<engine::CircleCollider2D>();
            trigger.setRadius(0.5f);
            trigger.setTrigger(true);
            root.addComponent<Glurbo>();
          },
          {1.0f, 1.0f, 1.0f}};
}

std::vector<engine::SceneObject*> placed(const engine::Scene& scene) {
  std::vector<engine::SceneObject*> out;
  for (engine::SceneObject* object : scene.objects())
    if (object->name() == "Glurbo(Clone)") out.push_back(object);
  return out;
}

// Pointers into the scene, which owns the objects. A test declares its Field before the fixture
// because the fixture's build callback assigns it.
struct Field {
  GlurboCreator* creator = nullptr;
  engine::Text* count = nullptr;
  engine::AudioSource* sound = nullptr;
};

// Wires a creator to its template, counter text and sound. The text is set to "0/2" by hand, so a
// test in which nothing is picked up can expect it unchanged.
Field buildField(engine::Scene& scene) {
  Field field;
  engine::SceneObject& manager = scene.createObject("GameManager");
  field.creator = &manager.addComponent<GlurboCreator>();
  field.creator->glurboTemplate = glurboTemplate();
  field.count = &scene.createObject("GlurboCount").addComponent<engine::Text>();
  field.count->text = "0/2";
  field.creator->glurboText = *field.count;
  field.sound = &manager.addComponent<engine::AudioSource>();
  field.creator->collectionSound = *field.sound;
  return field;
}

// Steps whole frames, so it may stop up to a frame past `seconds`. It ends only if game time
// advances; the frozen test therefore counts frames instead.
void untilGameSeconds(EngineFixture& f, double seconds) {
  while (engine::Time::time() < seconds) f.frames(1);
}

TEST(GlurboCreator, PlacesNoneInTheFirstTenSecondsThenTwoAtTheFifteenSpots) {
  Field field;
  EngineFixture f([&](engine::Scene& scene) { field = buildField(scene); });
  f.frames(1);
  GlurboCreator& creator = *field.creator;
  const std::vector<engine::Vec2>& spots = creator.spots();
  // The spots run row by row, five to a row: 0 to 4 at the top, 5 to 9 in the middle, 10 to 14 at
  // the bottom. Index 7 is thus the centre of the middle row.
  ASSERT_EQ(spots.size(), 15u);
  // The outer columns stand a glurbo's reach inside the walls at ±6.
  EXPECT_FLOAT_EQ(spots[0].x, -5.1f);
  // 3, 0 and -2.25 have exact float values and are compared exactly; 5.1 has none, so the outer
  // columns are compared with a tolerance.
  EXPECT_EQ(spots[0].y, 3.0f);
  EXPECT_EQ(spots[1], (engine::Vec2{-3.0f, 3.0f}));
  EXPECT_FLOAT_EQ(spots[4].x, 5.1f);
  EXPECT_EQ(spots[7], (engine::Vec2{0.0f, 0.0f}));
  EXPECT_FLOAT_EQ(spots[14].x, 5.1f);
  EXPECT_EQ(spots[14].y, -2.25f);

  // 9.9 and 10.1 stay clear of the ten-second edge, where summed frame times may round to either
  // side. The next test covers the edge itself.
  untilGameSeconds(f, 9.9);
  for (int i = 0; i < 200; ++i) creator.SpawnGlurbo();
  EXPECT_EQ(creator.spawned(), 0);
  untilGameSeconds(f, 10.1);
  // A call places a glurbo only about one time in five, hence 200 calls: the chance that fewer
  // than two succeed is negligible, and the creator's own limit stops it at two.
  for (int i = 0; i < 200; ++i) creator.SpawnGlurbo();
  EXPECT_EQ(creator.spawned(), 2);
  const auto glurbos = placed(f.scene());
  ASSERT_EQ(glurbos.size(), 2u);
  for (engine::SceneObject* glurbo : glurbos) {
    const engine::Vec3 at = glurbo->position();
    EXPECT_EQ(at.z, 0.0f);
    EXPECT_NE(std::find(spots.begin(), spots.end(), engine::Vec2{at.x, at.y}), spots.end());
  }
  EXPECT_EQ(creator.GetGlurbos(), 0) << "placed is not picked up";
}

TEST(GlurboCreator, TheQuietTimeIncludesItsLastMoment) {
  Field field;
  EngineFixture f([&](engine::Scene& scene) { field = buildField(scene); });
  // 0.25 is a power of two, so forty steps add up to 10 without rounding and the timer can be
  // compared for equality.
  f.frames(40, 0.25f);  // exact sums: the timer stands on 10 seconds
  ASSERT_EQ(field.creator->timer(), GlurboCreator::kQuietSeconds);
  for (int i = 0; i < 200; ++i) field.creator->SpawnGlurbo();
  EXPECT_EQ(field.creator->spawned(), 0);
  // One more step puts the timer at 10.25, the first moment here at which a glurbo may be placed.
  f.frames(1, 0.25f);
  for (int i = 0; i < 200; ++i) field.creator->SpawnGlurbo();
  EXPECT_EQ(field.creator->spawned(), 2);
}

// Over many seeds, every glurbo the play scene's template places lies whole inside the
// field's walls and on screen, so a blob can reach all of it.
TEST(GlurboCreator, EveryGlurboPlacedLiesWholeInsideTheField) {
  // Half the longer side of the glow sprite, measured on one instance in a throwaway scene. Only
  // the number leaves the lambda, as the scene and its objects end with it.
  const float reach = [] {
    engine::Scene scene;
    engine::SceneObject& made = scene.instantiate(makeGlurboTemplate(), {});
    const auto* glow = made.findChild("Glow")->getComponent<engine::SpriteRenderer>();
    return std::max(glow->size.x, glow->size.y) * 0.5f;
  }();
  int placedCount = 0;
  for (std::uint64_t seed = 1; seed <= 300; ++seed) {
    Field field;
    EngineFixture f(
        [&](engine::Scene& scene) {
          field = buildField(scene);
          field.creator->glurboTemplate = makeGlurboTemplate();
        },
        seed);
    f.frames(45, 0.25f);  // past the quiet time
    // With the usual limit of two, each seed would show few spots; raised, sixty calls place about
    // twelve glurbos.
    field.creator->MaxGlurbosAllowed = 1000;
    for (int i = 0; i < 60; ++i) field.creator->SpawnGlurbo();
    for (engine::SceneObject* glurbo : placed(f.scene())) {
      const engine::Vec3 at = glurbo->position();
      // With a wall at 6 and the outer column at 5.1, a glurbo may reach 0.9 to the side before it
      // touches.
      ASSERT_LE(std::abs(at.x) + reach, kFieldHalfWidth) << "seed " << seed << " x " << at.x;
      ASSERT_GT(at.y - reach, kGoalRowY) << "seed " << seed;
      ++placedCount;
    }
  }
  // Sixty calls on 300 seeds at one in five make about 3600; asking for more than half of that,
  // 1800, keeps the test from passing on an empty field.
  EXPECT_GT(placedCount, 300 * 60 / 5 / 2);
}

TEST(GlurboCreator, AboutOneDeliveryInFivePlacesOne) {
  Field field;
  EngineFixture f([&](engine::Scene& scene) { field = buildField(scene); }, 11);
  untilGameSeconds(f, 10.1);
  // The limit is lifted far out of reach, or the count would stop at two and say nothing about the
  // odds.
  field.creator->MaxGlurbosAllowed = 1000000;
  for (int i = 0; i < 2000; ++i) field.creator->SpawnGlurbo();
  // 400 expected; four standard deviations either way.
  EXPECT_GT(field.creator->spawned(), 330);
  // The standard deviation is the root of 2000 × 0.2 × 0.8, about 18, so four of them are about 72
  // and the bounds lie 70 away from 400.
  EXPECT_LT(field.creator->spawned(), 470);
}

TEST(GlurboCreator, ItsTimerStandsWhileTheGameIsFrozen) {
  Field field;
  EngineFixture f([&](engine::Scene& scene) { field = buildField(scene); });
  // Held before the first frame, so the timer must read exactly zero afterwards. The 720 frames
  // are twelve seconds at sixty a second, which would outlast the quiet time if it ran.
  engine::Freeze pause;
  pause.hold();
  f.frames(60 * 12);
  EXPECT_EQ(field.creator->timer(), 0.0f);
  for (int i = 0; i < 200; ++i) field.creator->SpawnGlurbo();
  EXPECT_EQ(field.creator->spawned(), 0);
}

// `picked` is the expected number of pick-ups, 0 or 1, and also serves as the condition for the
// text and for whether the glurbo is gone.
struct PickUpCase {
  const char* name;
  engine::ColliderShape shape;
  int picked;
};

class GlurboPickUp : public ::testing::TestWithParam<PickUpCase> {};

// A body of the given shape falls through a glurbo.
TEST_P(GlurboPickUp, OnlyABlobsBodyCapsuleTakesIt) {
  const PickUpCase c = GetParam();
  Field field;
  EngineFixture f([&](engine::Scene& scene) {
    field = buildField(scene);
    engine::SceneObject& body = scene.createObject("Falling");
    body.setPosition({0.0f, 2.0f, 0.0f});
    body.addComponent<engine::RigidBody2D>();
    // All three bodies are 0.8 wide and start at the same place, so the collider's shape is what
    // decides the outcome.
    if (c.shape == engine::ColliderShape::Capsule)
      body.addComponent<engine::CapsuleCollider2D>().setSize({0.8f, 1.0f});
    else if (c.shape == engine::ColliderShape::Circle)
      body.addComponent<engine::CircleCollider2D>().setRadius(0.4f);
    else
      body.addComponent<engine::BoxCollider2D>().setSize({0.8f, 0.8f});
  });
  f.frames(1);
  // Placed by hand beneath the body, since SpawnGlurbo() is left to chance and the quiet time. The
  // creator has to be set here too, for a pick-up to be counted.
  f.scene().instantiate(field.creator->glurboTemplate, {0.0f, 0.0f, 0.0f}).getComponent<Glurbo>()->SetCreator(*field.creator);
  // The capsule case shows that ninety frames are enough for the fall, which gives the zeros of
  // the other two their meaning.
  f.frames(90);
  EXPECT_EQ(field.creator->GetGlurbos(), c.picked);
  EXPECT_EQ(placed(f.scene()).size(), c.picked ? 0u : 1u);
  EXPECT_EQ(field.count->text, c.picked ? "1/2" : "0/2");
  EXPECT_EQ(field.sound->playCount(), c.picked);
}

// The last argument turns each case's name into the test's suffix, such as "/Capsule"; GoogleTest
// needs these to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Shapes, GlurboPickUp,
                         ::testing::Values(PickUpCase{"Capsule", engine::ColliderShape::Capsule, 1},
                                           PickUpCase{"Circle", engine::ColliderShape::Circle, 0},
                                           PickUpCase{"Box", engine::ColliderShape::Box, 0}),
                         [](const auto& param) { return std::string(param.param.name); });

// Shards over one prize display and one creator, each with the objects it shows and hides.
class ShardTest : public ::testing::Test {
 protected:
  // The build callback writes to members while f_ is being constructed. Were f_ declared before
  // them, their nullptr initialisers would run afterwards and wipe those pointers.
  ShardTest()
      : f_([this](engine::Scene& scene) {
          engine::SceneObject& manager = scene.createObject("GameManager");
          creator = &manager.addComponent<GlurboCreator>();
          engine::SceneObject& game = scene.createObject("BonusGame");
          pool = &scene.createObject("Prize", &game).addComponent<MoneyPool>();
          glurbosText = &scene.createObject("GlurbosLeft", &game).addComponent<engine::Text>();
          field = &scene.createObject("Shards", &game);
          claimWindow = &part(game, "ClaimWindow", false);
          postText = &part(game, "PostText", false);
          prePlay = &part(game, "PrePlay", true);
          prePlaySub = &part(game, "PrePlaySub", true);
          for (int i = 0; i < 3; ++i) shards.push_back(&shard(scene));
          // Hidden once all is built, so that the shards first start when open() shows the game.
          // The creator sits on another object and stays active.
          game.setActive(false);
          bonusGame = &game;
        }) {}

  engine::SceneObject& part(engine::SceneObject& parent, const char* name, bool visible) {
    engine::SceneObject& object = parent.scene().createObject(name, &parent);
    object.setActive(visible);
    return object;
  }
  // The explosion and prize start hidden and the mist shown, the state a tap must change. Counter,
  // pool and claim window are shared, so what one shard does shows in the others' tests.
  Shard& shard(engine::Scene& scene) {
    engine::SceneObject& root = scene.createObject("Shard", field);
    auto& s = root.addComponent<Shard>();
    s.exploFX = part(root, "Explosion", false);
    s.mist = part(root, "Mist", true);
    s.ownAnimator = root.addComponent<engine::Animator>();
    s.prizeText = part(root, "Prize", false).addComponent<engine::Text>();
    s.moneyPool = *pool;
    s.glurbosText = *glurbosText;
    s.glurboCreator = *creator;
    s.parentShardObj = *field;
    s.claimPrizeWindow = *claimWindow;
    s.postTextObj = *postText;
    s.prePlayTextObj = *prePlay;
    s.prePlayTextSubObj = *prePlaySub;
    s.explodeSound = root.addComponent<engine::AudioSource>();
    return s;
  }
  // The glurbos are credited before the game is shown, and the frame then lets the shards start
  // with that count in place.
  void open(int glurbos) {
    for (int i = 0; i < glurbos; ++i) creator->AddCollected();
    bonusGame->setActive(true);
    f_.frames(1);
  }
  // True only when all four signs of a break are there; a sound played twice also makes it false.
  static bool broken(const Shard& s) {
    return s.exploFX->activeSelf() && !s.mist->activeSelf() && s.ownAnimator->isTriggerSet(engine::nameHash("Explode")) &&
           s.explodeSound->playCount() == 1;
  }
  // Looks at each object's own flag, and needs both halves of the switch: claim parts shown,
  // shards and opening texts hidden.
  bool claimOpen() const {
    return claimWindow->activeSelf() && postText->activeSelf() && !field->activeSelf() && !prePlay->activeSelf() &&
           !prePlaySub->activeSelf();
  }

  GlurboCreator* creator = nullptr;
  MoneyPool* pool = nullptr;
  engine::Text* glurbosText = nullptr;
  engine::SceneObject* bonusGame = nullptr;
  engine::SceneObject* field = nullptr;
  engine::SceneObject* claimWindow = nullptr;
  engine::SceneObject* postText = nullptr;
  engine::SceneObject* prePlay = nullptr;
  engine::SceneObject* prePlaySub = nullptr;
  std::vector<Shard*> shards;
  EngineFixture f_;  // last: its scene's build fills the members above
};

TEST_F(ShardTest, WithNoGlurboLeftATapDoesNothing) {
  open(0);
  shards[0]->Explode();
  EXPECT_FALSE(shards[0]->exploFX->activeSelf());
  EXPECT_TRUE(shards[0]->mist->activeSelf());
  EXPECT_FALSE(shards[0]->ownAnimator->isTriggerSet(engine::nameHash("Explode")));
  EXPECT_EQ(shards[0]->explodeSound->playCount(), 0);
  // The count must stay at zero and not drop to -1.
  EXPECT_EQ(creator->GetGlurbos(), 0);
  // No glurbos left is not enough to open the window: this shard never broke, so it did not spend
  // the last one.
  shards[0]->DisableShards();
  EXPECT_FALSE(claimWindow->activeSelf());
}

TEST_F(ShardTest, TwoGlurbosBreakTwoShardsAndOnlyTheLastOpensTheClaimWindow) {
  open(2);
  shards[0]->Explode();
  EXPECT_TRUE(broken(*shards[0]));
  EXPECT_EQ(glurbosText->text, "1");
  shards[0]->ShowText();
  shards[0]->DisableShards();
  // The first break takes the count from 2 to 1, so this shard is not the last, and it stays so
  // after the count reaches 0.
  EXPECT_FALSE(shards[0]->isLast());
  EXPECT_FALSE(claimWindow->activeSelf()) << "a glurbo is left";

  shards[1]->Explode();
  EXPECT_TRUE(broken(*shards[1]));
  EXPECT_TRUE(shards[1]->isLast());
  EXPECT_EQ(glurbosText->text, "0");
  shards[2]->Explode();
  EXPECT_FALSE(broken(*shards[2])) << "no glurbo left for a third";
  shards[1]->ShowText();
  EXPECT_TRUE(shards[1]->prizeText->object().activeSelf());
  EXPECT_EQ(shards[1]->prizeText->text, std::to_string(shards[1]->rewardAmount()));
  shards[0]->DisableShards();
  EXPECT_FALSE(claimWindow->activeSelf()) << "only the shard that spent the last glurbo opens it";
  shards[1]->DisableShards();
  EXPECT_TRUE(claimOpen());

  // The pool counts up over several frames, so the total is compared once counting has ended:
  // prizes of 300 and 1200 would have to show 1500.
  f_.frames(60);
  EXPECT_FALSE(pool->counting());
  EXPECT_EQ(pool->GetMoney(), shards[0]->rewardAmount() + shards[1]->rewardAmount());
}

TEST(ShardPrize, IsDrawnWhenTheShardIsFirstShownFromZeroTo1999) {
  std::vector<Shard*> shards;
  engine::SceneObject* game = nullptr;
  EngineFixture f([&](engine::Scene& scene) {
    auto& creator = scene.createObject("GameManager").addComponent<GlurboCreator>();
    game = &scene.createObject("BonusGame");
    for (int i = 0; i < 400; ++i) {
      shards.push_back(&scene.createObject("Shard", game).addComponent<Shard>());
      shards.back()->glurboCreator = creator;
    }
    game->setActive(false);
  });
  // Taken after the scene is built, so that any later draw from the shared sequence, hidden or
  // shown, would change it.
  const std::uint64_t before = engine::Random::drawCount();
  f.frames(2);
  EXPECT_TRUE(std::all_of(shards.begin(), shards.end(), [](const Shard* s) { return s->rewardAmount() == 0; }))
      << "hidden shards hold no prize yet";
  game->setActive(true);
  f.frames(1);
  EXPECT_EQ(engine::Random::drawCount(), before) << "the game's shared random sequence is left alone";
  std::set<int> prizes;
  for (const Shard* shard : shards) prizes.insert(shard->rewardAmount());
  EXPECT_GE(*prizes.begin(), 0);
  EXPECT_LE(*prizes.rbegin(), Shard::kMaxPrize);
  // 400 draws from 2000 values give about 362 different ones on average, so 300 leaves room for
  // chance yet catches shards that share a prize.
  EXPECT_GT(prizes.size(), 300u);
  const int first = shards[0]->rewardAmount();
  game->setActive(false);
  game->setActive(true);
  f.frames(1);
  EXPECT_EQ(shards[0]->rewardAmount(), first) << "shown again, a shard keeps its prize";

  // Each starts at the opposite end of the range, so the first draw already replaces it or equals
  // it.
  int lowest = Shard::kMaxPrize;
  int highest = 0;
  for (int i = 0; i < 40000; ++i) {
    // Called directly, start() draws anew each time, unlike showing the shard again. Over 40000
    // draws the chance of missing one given value of 2000 is about 2 in a billion.
    shards[1]->start();
    lowest = std::min(lowest, shards[1]->rewardAmount());
    highest = std::max(highest, shards[1]->rewardAmount());
  }
  EXPECT_EQ(lowest, 0);
  EXPECT_EQ(highest, Shard::kMaxPrize) << "the top prize can come up";
}

TEST(ClaimPrize, TheControlWaitsForTheCountAndTheClaimPassesWhatIsShown) {
  MoneyPool* pool = nullptr;
  ClaimPrize* claim = nullptr;
  RecordingAds* ads = nullptr;
  EngineFixture f([&](engine::Scene& scene) {
    pool = &scene.createObject("Prize").addComponent<MoneyPool>();
    ads = &scene.createObject("Ads").addComponent<RecordingAds>();
    engine::SceneObject& control = scene.createObject("ClaimPrizeButton");
    claim = &control.addComponent<ClaimPrize>();
    claim->moneyPool = *pool;
    claim->adManager = *ads;
    claim->claimButton = control.addComponent<engine::Button>();
  });
  // The money is added at once but shown bit by bit; three frames are too few to reach 1000.
  pool->AddMoney(1000);
  f.frames(3);
  EXPECT_FALSE(claim->claimButton->interactable) << "still counting";
  claim->Claim();
  // The button is still locked, yet Claim() itself does not wait: it passes the sum reached so
  // far, which the next check holds to be below 1000.
  EXPECT_EQ(ads->bonusAsked, (std::vector<int>{pool->GetMoney()})) << "a claim from code passes what is shown";
  EXPECT_LT(pool->GetMoney(), 1000);
  // Twenty more frames see the count to its end, which unlocks the button and makes the second
  // claim the full 1000.
  f.frames(20);
  EXPECT_TRUE(claim->claimButton->interactable);
  claim->Claim();
  EXPECT_EQ(ads->bonusAsked.back(), 1000);

  claim->adManager.reset();
  claim->Claim();  // no ad manager: nothing is asked for, nothing breaks
  // Still the two earlier claims, so the one without an ad manager left no request behind.
  EXPECT_EQ(ads->bonusAsked.size(), 2u);
}

}  // namespace
}  // namespace blobfall
