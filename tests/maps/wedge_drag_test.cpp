// Blobs left to fall one at a time on generated maps, nobody touching them; each that comes to
// rest wedged against a tilted block is grabbed by its top point and pulled out along the
// first finger path out of a wedge (up, up to the left, up to the right) whose way is open to
// it, at 30, 60 and 144 frames a second. A blob is free when, within a second, its grabbed
// spot comes within its radius of the finger. scripts/sweep-wedges runs it over
// many seeds (BLOBFALL_WEDGE_SWEEP_SEEDS); the suite over two.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/scene.h"
#include "engine/input/fingers.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "maps/procedural_fixture.h"
#include "play/blob.h"
#include "play/blob_creator.h"
#include "play/drag_paths.h"

namespace blobfall {
namespace {

using engine::Vec2;
using testing::ProceduralFixture;

constexpr float kAllGroupsShown = 35.0f;  // seconds: the last group shows at 30
constexpr float kRunSeconds = 150.0f;
constexpr float kRestSeconds = 3.0f;

// Whether the blob lies against a tilted block and something else (a wedge).
bool wedged(engine::SceneObject& blob) {
  const Blob& b = *blob.getComponent<Blob>();
  bool tilted = false;
  int touched = 0;
  for (const auto& point : b.referencePoints()) {
    const float reach = b.referencePointRadius * blob.localScale().x + 0.03f;
    for (const engine::Collider2D* c : blob.scene().physics().overlapCircle(point->position().xy(), reach)) {
      if (c->attachedBody()) continue;
      ++touched;
      const engine::SceneObject* piece = &c->object();
      while (piece->tag() == "Untagged" && piece->parent()) piece = piece->parent();
      tilted |= piece->tag() == "Block" && std::abs(piece->rotation()) > 1.0f;
    }
  }
  return tilted && touched > 1;
}

// Whether the straight way from `from` to `to` is clear of scenery by `radius`, leaving out its
// first quarter, where the blob still lies against what wedges it.
bool openWay(engine::Scene& scene, Vec2 from, Vec2 to, float radius) {
  constexpr int kSteps = 12;
  for (int k = kSteps / 4; k <= kSteps; ++k)
    for (const engine::Collider2D* c : scene.physics().overlapCircle(from + (to - from) * (static_cast<float>(k) / kSteps), radius))
      if (!c->attachedBody()) return false;
  return true;
}

struct Tally {
  int dragged = 0;
  int freed = 0;
  int shut = 0;  // wedged with none of the ways out open
};

// Plays one map at `fps`, dragging every wedged blob out along the first of the ways out of a
// wedge that is open to it, as a player pulls a blob back the way it can go.
void sweepMap(int level, std::uint64_t seed, float fps, Tally& tally) {
  ProceduralFixture f(level, seed);
  f.load();
  const float dt = 1.0f / fps;
  BlobCreator& creator = *f.scene().findAll<BlobCreator>().front();
  creator.mostInPlay = 1;
  engine::SceneObject* watched = nullptr;
  Vec2 restAt{};
  float still = 0.0f;
  for (int frame = 0; frame < static_cast<int>(kRunSeconds * fps); ++frame) {
    creator.BallsLeft = 30;
    creator.setTimer(5.0f);  // one in play at a time
    f.frames(1, dt);
    if (creator.spawns().empty() || !creator.spawns()[0]) continue;
    engine::SceneObject& blob = *creator.spawns()[0];
    if (&blob != watched || (blob.position().xy() - restAt).length() > 0.1f) {
      watched = &blob;
      restAt = blob.position().xy();
      still = 0.0f;
      continue;
    }
    if ((still += dt) < kRestSeconds) continue;
    if (static_cast<float>(frame) * dt > kAllGroupsShown && wedged(blob)) {
      engine::Camera& cam = *engine::Camera::main(f.scene());
      const Vec2 grab = blob.getComponent<Blob>()->referencePoints()[1]->position().xy();
      const Vec2 offset = blob.position().xy() - grab;
      const engine::Vec3 s = cam.worldToScreenPoint({grab.x, grab.y, 0.0f});
      const Vec2 down{s.x, s.y};
      const auto worldOf = [&cam](Vec2 screen) {
        const engine::Vec3 w = cam.screenToWorldPoint({screen.x, screen.y, 0.0f});
        return Vec2{w.x, w.y};
      };
      const auto ways = drag_paths::outOfAWedge();
      const drag_paths::FingerPath* open = nullptr;
      for (const auto& way : ways)
        if (!open && openWay(f.scene(), blob.position().xy(), worldOf(down + way.keys.back().at) + offset, 0.15f * blob.localScale().x))
          open = &way;
      if (!open) {
        ++tally.shut;
        creator.destroySpecific(blob);
        watched = nullptr;
        continue;
      }
      const drag_paths::FingerPath& path = *open;
      engine::Fingers& fingers = f.engine().fingers();
      bool free = false;
      for (int k = 0; k <= static_cast<int>(path.end() * fps) && !creator.spawns().empty(); ++k) {
        const float t = static_cast<float>(k) * dt;
        fingers.beginFrame();
        if (k == 0) fingers.press(1, down + path.at(0.0f));
        fingers.move(1, down + path.at(t));
        f.engine().frame(dt);
        if (creator.spawns().empty() || creator.spawns()[0].get() != &blob) {
          free = true;  // it fell into a goal or out of the field on the way
          break;
        }
        const float off = (blob.position().xy() - offset - worldOf(down + path.at(t))).length();
        if (t <= 1.0f && t >= path.keys[1].time && off < 0.5f * blob.localScale().x) free = true;
      }
      fingers.beginFrame();
      fingers.release(1);
      f.engine().frame(dt);
      ++tally.dragged;
      tally.freed += free ? 1 : 0;
      if (!free)
        std::printf("stuck: level %d seed %llu, %s at %.0f fps, blob %.2f across at (%.2f, %.2f)\n", level,
                    static_cast<unsigned long long>(seed), path.name.c_str(), fps, blob.localScale().x, restAt.x,
                    restAt.y);
    }
    if (!creator.spawns().empty() && creator.spawns()[0]) creator.destroySpecific(*creator.spawns()[0]);
    watched = nullptr;
  }
}

TEST(WedgeDrag, EveryWedgedBlobOnGeneratedMapsIsDraggedFreeWithinASecond) {
  const char* env = std::getenv("BLOBFALL_WEDGE_SWEEP_SEEDS");
  const int seeds = env ? std::atoi(env) : 2;
  Tally tally;
  for (const int level : {8, 30, 60})
    for (int seed = 1; seed <= seeds; ++seed)
      for (const float fps : {30.0f, 60.0f, 144.0f}) sweepMap(level, static_cast<std::uint64_t>(seed), fps, tally);
  std::printf("wedges: %d wedged blobs dragged, %d freed within a second; %d with no way out open to a pull\n",
              tally.dragged, tally.freed, tally.shut);
  EXPECT_GT(tally.dragged, 0);
  EXPECT_EQ(tally.freed, tally.dragged);
}

}  // namespace
}  // namespace blobfall
