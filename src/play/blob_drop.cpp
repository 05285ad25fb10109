/*
 * Holds the rules for a drop that need no spawner state: colour table, random size, number in play
 * by elapsed time, and the type, which sets number and colour together.
 */
#include "play/blob_drop.h"

#include <algorithm>

#include "engine/core/prefab.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/render/mesh_renderer.h"
#include "play/blob.h"

namespace blobfall {

BlobColours blobColourTable(const ColourTriples& triples) {
  BlobColours colours{};
  for (std::size_t i = 0; i < triples.size(); ++i)
    colours[i] = engine::Color::rgba8(triples[i][0], triples[i][1], triples[i][2], 255);
  return colours;
}

void scaleTemplateAtRandom(engine::Prefab& blobTemplate) {
  // One draw serves both axes, so the blob stays round, with a world radius from 0.625 to 1.25.
  const float s = engine::Random::range(1.25f, 2.5f);
  blobTemplate.scale = {s, s, 0.0f};
}

int scheduledInPlay(float seconds, int most) {
  if (seconds > 300.0f) return most;
  int stage = 1;
  if (seconds > 200.0f)
    stage = 6;
  else if (seconds > 150.0f)
    stage = 5;
  else if (seconds > 100.0f)
    stage = 4;
  else if (seconds > 50.0f)
    stage = 3;
  else if (seconds > 10.0f && seconds < 50.0f)
    stage = 2;
  // The cap wins over the stage: 120 seconds gives stage 4, but a cap of 3 returns 3.
  return std::min(stage, most);
}

void setBlobType(engine::SceneObject& blob, int type, const BlobColours& colours) {
  // The type is also the colour's index, so it must lie within the table.
  if (auto* component = blob.getComponent<Blob>()) component->setType(type);
  if (auto* renderer = blob.getComponent<engine::MeshRenderer>())
    renderer->material.setColor(colours[static_cast<std::size_t>(type)]);
}

}  // namespace blobfall
