#pragma once
// The menu's shower of blobs, falling behind the screens for decoration: the spawner's
// schedule, sizes and colours without a supply, a label, goals or an end. Blobs drop from
// high above the menu, wide apart, and go once they fall out of view. In: the blob template
// and the four colour triples. Out: blobs in the scene, wearing what the player wears (the
// template's own cosmetics). Hidden (reduced motion), it takes its blobs away; shown again,
// it goes on dropping.

#include <array>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/prefab.h"
#include "play/blob_drop.h"

namespace engine {
class SceneObject;
}

namespace blobfall {

class MenuBlobCreator : public engine::Component {
 public:
  engine::Prefab blobTemplate;
  std::array<int, 3> color_1{};
  std::array<int, 3> color_2{};
  std::array<int, 3> color_3{};
  std::array<int, 3> color_4{};

  /// Drops spread over this range of x and of heights, world units.
  static constexpr float kDropLeft = -7.0f;
  static constexpr float kDropRight = 7.0f;
  static constexpr float kDropLowest = 5.0f;
  static constexpr float kDropHighest = 15.0f;
  /// A blob below this height is out of view and removed.
  static constexpr float kFallenBelow = -8.0f;

  void start() override;
  void update() override;
  void onDisable() override;

  // Read by tests.
  const std::vector<engine::Handle<engine::SceneObject>>& spawns() const { return spawns_; }
  int spawnCount() const { return spawnCount_; }
  float timer() const { return timer_; }
  void setTimer(float seconds) { timer_ = seconds; }
  const BlobColours& colors() const { return colors_; }

 private:
  void Spawn(int type);
  void ShouldSpawn();
  void ShouldDestroy();
  void DestroyObject(engine::SceneObject& obj);

  float timer_ = 0.0f;
  BlobColours colors_{};
  int spawnCount_ = 0;
  std::vector<engine::Handle<engine::SceneObject>> spawns_;
};

}  // namespace blobfall
