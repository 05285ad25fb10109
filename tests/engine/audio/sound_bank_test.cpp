#include "engine/audio/sound_bank.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"

namespace engine {
namespace {

TEST(SoundBank, OneRecipeIsOneClipWhileHeldAndIsLetGoAfter) {
  SoundBank bank;
  AudioClipPtr first = bank.clip(Synth::coin());
  AudioClipPtr second = bank.clip(Synth::coin());
  EXPECT_EQ(first, second);
  EXPECT_EQ(first->samples, Synth::build(Synth::coin())->samples);
  EXPECT_EQ(bank.heldCount(), 1u);

  // Any field of the recipe makes it another sound, the name included.
  SoundRecipe renamed = Synth::coin();
  renamed.name = "coin2";
  SoundRecipe slower = Synth::coin();
  slower.tones.back().envelope.release += 0.01f;
  EXPECT_NE(bank.clip(renamed), first);
  EXPECT_NE(bank.clip(slower), first);

  const std::vector<std::int16_t> samples = first->samples;
  first.reset();
  second.reset();
  EXPECT_EQ(bank.heldCount(), 0u);
  const AudioClipPtr again = bank.clip(Synth::coin());
  EXPECT_EQ(again->samples, samples);
  EXPECT_EQ(bank.heldCount(), 1u);
}

TEST(SoundBank, SceneStartedFromAnotherSharesItsClipsAndItsOwnGoWithIt) {
  // Each scene holds the clips its builder asked for; the next scene is built while the
  // last one still stands, so it makes none of the sounds the two share.
  std::vector<std::weak_ptr<const AudioClip>> asked;
  SceneList list;
  const auto build = [&asked](const SoundRecipe& recipe) {
    return [&asked, recipe](Scene& scene) {
      auto& source = scene.createObject("Sound").addComponent<AudioSource>();
      source.clip = scene.sounds().clip(recipe);
      asked.push_back(source.clip);
    };
  };
  list.byIndex[0] = build(Synth::tick());
  list.byIndex[1] = build(Synth::whoosh());
  Engine engine(list);
  ASSERT_TRUE(engine.loadScene(0));
  ASSERT_TRUE(engine.loadScene(0));
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_NE(asked[1].lock(), nullptr);
  EXPECT_EQ(asked[0].lock(), asked[1].lock());
  EXPECT_EQ(engine.sounds().heldCount(), 1u);

  ASSERT_TRUE(engine.loadScene(1));
  EXPECT_TRUE(asked[1].expired());
  EXPECT_EQ(engine.sounds().heldCount(), 1u);
}

TEST(SoundBank, SceneOutsideAnEngineKeepsItsOwn) {
  Scene a;
  Scene b;
  EXPECT_NE(&a.sounds(), &b.sounds());
  EXPECT_EQ(a.sounds().clip(Synth::tick()), a.sounds().clip(Synth::tick()));
}

}  // namespace
}  // namespace engine
