// The volume sliders' curve: the knob's middle is -10 dB, silence only at the far left.

#include "presentation/volume_curve.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_mixer.h"

namespace blobfall {
namespace {

TEST(VolumeCurve, TheKnobsPlaceMapsToDecibelsByEar) {
  struct Case {
    float place;
    float db;
  };
  for (const Case c : {Case{0.0f, -80.0f}, Case{0.25f, -20.0f}, Case{0.5f, -10.0f}, Case{1.0f, 0.0f},
                       Case{-0.5f, -80.0f}, Case{1.5f, 0.0f}}) {
    EXPECT_NEAR(volumeDbAt(c.place), c.db, 0.01f) << c.place;
    if (c.place >= 0.0f && c.place <= 1.0f) {
      EXPECT_NEAR(volumePlaceOf(c.db), c.place, 0.001f) << c.db;
    }
  }
  // Just off the left end is very quiet, but not yet silence.
  EXPECT_GT(volumeDbAt(0.01f), engine::AudioMixer::kSilentDb);
  // A stored level from the old even mapping lands where it sounds.
  for (float db = -79.0f; db <= 0.0f; db += 7.0f) EXPECT_NEAR(volumeDbAt(volumePlaceOf(db)), db, 0.01f) << db;
}

}  // namespace
}  // namespace blobfall
