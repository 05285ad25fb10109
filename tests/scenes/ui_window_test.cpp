// The windows' pop: a bounce by default, none when the player asked for reduced motion, and
// the same length either way so the events on a timeline keep their moments.

#include "scenes/ui_window.h"

#include <gtest/gtest.h>

#include "engine/anim/animation_clip.h"
#include "engine/core/scene.h"
#include "engine/store/preference_store.h"
#include "engine/store/temp_folder.h"
#include "play/preference_keys.h"

namespace blobfall {
namespace {

TEST(WindowPop, BouncesUnlessThePlayerAskedForReducedMotion) {
  testing::TempFolder folder;
  engine::PreferenceStore prefs(folder.file("prefs.sqlite3"));
  engine::SceneContext context;
  context.prefs = &prefs;
  engine::Scene scene(context);
  engine::SceneObject& panel = scene.createObject("Panel");

  for (const bool reduced : {false, true}) {
    prefs.setInt(keys::kReducedMotion, reduced ? 1 : 0);
    ASSERT_EQ(window::reducedMotion(scene), reduced);
    const auto clip = window::popClip("", 0.5f, window::reducedMotion(scene), 1.25f, 0.3f);
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    clip->sample(panel, 0.0f);
    EXPECT_FLOAT_EQ(panel.localScale().x, reduced ? 1.0f : 0.3f);
    clip->sample(panel, 0.3f);
    EXPECT_FLOAT_EQ(panel.localScale().y, reduced ? 1.0f : 1.25f);
    clip->sample(panel, 0.5f);
    EXPECT_FLOAT_EQ(panel.localScale().x, 1.0f);
  }
}

}  // namespace
}  // namespace blobfall
