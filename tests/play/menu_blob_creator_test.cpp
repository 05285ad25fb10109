/*
 * Drives a MenuBlobCreator in a small scene and checks where its blobs drop, how many it keeps in
 * play and when it takes them away. The usual step is to set the creator's timer, run one frame of
 * zero length and then read spawns() or spawnCount(). The creator catches up with its timer in
 * that frame, and because no time passes, the blobs are still where they were dropped or placed
 * when the checks run.
 */
#include "play/menu_blob_creator.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "play/blob.h"
#include "scenes/blob_template.h"
#include "support/engine_fixture.h"

namespace blobfall {
namespace {

using testing_support::EngineFixture;

struct Shower {
  // Declared before f, so its nullptr initialiser has already run when the builder given to f
  // stores the real pointer here.
  MenuBlobCreator* creator = nullptr;
  EngineFixture f;
  explicit Shower(std::uint64_t seed = 1)
      : f(
            [this](engine::Scene& scene) {
              scene.createObject("Main Camera").addComponent<engine::Camera>();
              creator = &scene.createObject("Shower").addComponent<MenuBlobCreator>();
              creator->blobTemplate = makeBlobTemplate(scene.sounds(), false);
              creator->color_1 = {0, 0, 255};
              creator->color_2 = {255, 255, 0};
              creator->color_3 = {0, 255, 0};
              creator->color_4 = {255, 0, 0};
            },
            seed) {
    f.frames(1, 0.0f);  // the first drop; a frame of no time keeps everything where it fell
  }
  int typeOf(std::size_t i) const { return creator->spawns()[i]->getComponent<Blob>()->getType(); }
};

TEST(MenuBlobCreator, DropsHighAndWideInTheirTypesColourFirstGreen) {
  std::set<int> laterTypes;
  for (std::uint64_t seed = 1; seed <= 12; ++seed) {
    // Every seed gives one first drop and six later ones, so twelve seeds leave 72 later types in
    // which to find all four.
    Shower t(seed);
    t.creator->setTimer(400.0f);
    t.f.frames(1, 0.0f);
    const auto& spawns = t.creator->spawns();
    ASSERT_EQ(spawns.size(), 7u);
    EXPECT_EQ(t.typeOf(0), 2) << "seed " << seed;
    for (std::size_t i = 0; i < spawns.size(); ++i) {
      const engine::SceneObject& blob = *spawns[i];
      if (i > 0) laterTypes.insert(t.typeOf(i));
      EXPECT_GE(blob.position().x, -7.0f);
      EXPECT_LE(blob.position().x, 7.0f);
      EXPECT_GE(blob.position().y, 5.0f);
      EXPECT_LE(blob.position().y, 15.0f);
      EXPECT_GE(blob.localScale().x, 1.25f);
      EXPECT_LE(blob.localScale().x, 2.5f);
      const engine::Color expected = t.creator->colors()[static_cast<std::size_t>(t.typeOf(i))];
      EXPECT_EQ(blob.getComponent<engine::MeshRenderer>()->material.color(), expected);
    }
  }
  EXPECT_EQ(laterTypes.size(), 4u) << "later drops take every colour";
}

TEST(MenuBlobCreator, KeepsMoreInPlayTheLongerTheMenuIsOpen) {
  // Each row gets a new Shower holding one drop, so no count carries over. The number does not
  // climb steadily with the timer: 10.01 brings a second blob, yet at 50 the first is still alone.
  const struct { float timer; int expected; } cases[] = {
      {5.0f, 1}, {10.01f, 2}, {50.0f, 1}, {60.0f, 3}, {120.0f, 4}, {180.0f, 5}, {250.0f, 6}, {300.01f, 7},
  };
  for (const auto& c : cases) {
    Shower t;
    t.creator->setTimer(c.timer);
    t.f.frames(1, 0.0f);
    EXPECT_EQ(t.creator->spawnCount(), c.expected) << "timer " << c.timer;
  }
  Shower open;
  // At 60 frames a second this is 1.5 s. The constructor's frame adds no time, and the tolerance
  // is little more than one frame.
  open.f.frames(90);
  EXPECT_NEAR(open.creator->timer(), 1.5f, 0.02f) << "the menu's time counts";
}

TEST(MenuBlobCreator, BlobsBelowTheViewAllGoInTheSameFrame) {
  Shower t;
  t.creator->setTimer(400.0f);
  t.f.frames(1, 0.0f);
  // Copied because a removal shortens the creator's own list and shifts its indices. The copied
  // handles test false once their objects are gone.
  const std::vector<engine::Handle<engine::SceneObject>> before = t.creator->spawns();
  before[1]->setPosition({0.0f, -8.5f, 0.0f});
  before[4]->setPosition({2.0f, -20.0f, 0.0f});
  before[5]->setPosition({-2.0f, -8.0f, 0.0f});  // not yet below
  t.creator->setTimer(5.0f);  // no top-up hides the removals
  t.f.frames(1, 0.0f);
  EXPECT_FALSE(before[1]);
  EXPECT_FALSE(before[4]);
  EXPECT_TRUE(before[5]);
  EXPECT_EQ(t.creator->spawns().size(), 5u);
  EXPECT_EQ(t.creator->spawnCount(), 5);
}

TEST(MenuBlobCreator, HiddenItTakesItsBlobsAwayAndShownItDropsAgain) {
  Shower t;
  const engine::Handle<engine::SceneObject> first = t.creator->spawns()[0];
  t.creator->object().setActive(false);
  t.f.frames(1, 0.0f);
  EXPECT_FALSE(first);
  EXPECT_EQ(t.creator->spawnCount(), 0);
  // A timer of 400 asks for seven blobs, so the single blob after the next frame comes from the
  // empty field, not from a low target.
  t.creator->setTimer(400.0f);
  t.creator->object().setActive(true);
  t.f.frames(1, 0.0f);
  EXPECT_EQ(t.creator->spawnCount(), 1) << "an empty field gets one drop; the next frame tops up";
  t.f.frames(1, 0.0f);
  EXPECT_EQ(t.creator->spawnCount(), 7);
}

}  // namespace
}  // namespace blobfall
