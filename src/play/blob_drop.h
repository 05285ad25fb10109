#pragma once
// What every dropper of blobs shares, the play scene's spawner and the menu's shower alike:
// the colour table built from the author's four triples, the random size a drop is made at,
// how many blobs the schedule keeps in play as time goes on, and dressing a blob in a type.

#include <array>

#include "engine/core/math.h"
#include "play/blob_types.h"

namespace engine {
struct Prefab;
class SceneObject;
}  // namespace engine

namespace blobfall {

/// Red, green and blue (0 to 255) of blob types 0 to 3, as the scene author sets them.
using ColourTriples = std::array<std::array<int, 3>, kBlobTypeCount>;
/// Opaque colours indexed by blob type.
using BlobColours = std::array<engine::Color, kBlobTypeCount>;

/// Entry i is triple i over 255, fully opaque.
BlobColours blobColourTable(const ColourTriples& triples);

/// Gives the template a random size for its next copy: (s, s, 0) with s in [1.25, 2.5]. The
/// template keeps it until the next drop.
void scaleTemplateAtRandom(engine::Prefab& blobTemplate);

/// How many blobs the drop schedule keeps in play `seconds` into its run: 1 up to 10 s (and at
/// exactly 50 s), 2 up to 50 s, 3 beyond, then 4, 5, 6 and `most` past 100, 150, 200 and
/// 300 s; no stage keeps more than `most`. An empty field gets one drop a frame whatever this
/// says.
int scheduledInPlay(float seconds, int most = 7);

/// Sets the blob's type and the colour of its own material copy to that type's colour.
void setBlobType(engine::SceneObject& blob, int type, const BlobColours& colours);

}  // namespace blobfall
