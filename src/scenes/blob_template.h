#pragma once
// The blob template: body, capsule, jelly mesh, eyes with their animator, trail, grab sound
// and the shape mark that tells the types apart without colour.

#include "engine/core/prefab.h"
#include "meta/cosmetics.h"

namespace engine {
class SoundBank;
}

namespace blobfall {

/// Values the template gives `Blob`, chosen for feel (see docs/ARCHITECTURE.md).
struct BlobFeel {
  static constexpr float kSpringFrequency = 3.0f;
  static constexpr float kSpringDampingRatio = 0.2f;
  static constexpr float kPointFriction = 0.3f;
  static constexpr float kPointBounciness = 0.1f;
};

/// Builds the template, its grab sound taken from `sounds` now (so a scene built while the
/// last one still holds the sound shares it); `showMarks` adds the shape mark on top of the
/// blob; the blob can wear the cosmetics of `catalogue`.
engine::Prefab makeBlobTemplate(engine::SoundBank& sounds, bool showMarks, CosmeticCatalogue catalogue = kCosmetics);

}  // namespace blobfall
