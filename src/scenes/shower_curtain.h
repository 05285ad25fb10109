#pragma once
// A veil of night sky over the menu's blob shower while a page of panels is up (the shop,
// the collection, the missions): the blobs go on falling, faint, behind the panels, and no
// bright blob or its eyes shows between them. Over the shower and the hills, under whatever
// a page puts into the world above it (the shop's preview blob).

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace blobfall {

class ShowerCurtain : public engine::Component {
 public:
  /// World sorting order of the veil: over the hills (40), under the shop's preview blob.
  static constexpr int kOrder = 50;
  /// Added to the sorting orders of world things that stand in front of the veil.
  static constexpr int kInFront = 100;

  /// The veil, shown while any of `pages` is.
  engine::Handle<engine::SceneObject> veil;
  std::vector<engine::Handle<engine::SceneObject>> pages;

  void update() override;
};

/// Makes the veil and its keeper, which shows it while any of `pages` is shown.
ShowerCurtain& addShowerCurtain(engine::Scene& scene, std::vector<engine::Handle<engine::SceneObject>> pages);
/// Raises every drawable of `object` and its children in front of the veil.
void standInFrontOfCurtain(engine::SceneObject& object);

}  // namespace blobfall
