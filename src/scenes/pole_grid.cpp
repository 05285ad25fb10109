#include "scenes/pole_grid.h"

namespace blobfall {
namespace {

constexpr float kColumns[] = {-3.0f, 0.0f, 3.0f};
constexpr float kWallPosts[] = {-6.0f, 6.0f};

}  // namespace

std::vector<engine::Vec2> poleGridPositions() {
  std::vector<engine::Vec2> positions;
  for (float y : kPoleRows) {
    if (y == kPoleRows[0]) positions.push_back({kWallPosts[0], y});
    for (float x : kColumns) positions.push_back({x, y});
    if (y == kPoleRows[0]) positions.push_back({kWallPosts[1], y});
  }
  return positions;
}

std::vector<engine::Vec2> poleGridFloors() {
  // The groups fill the field from the bottom up: the first holds the two lowest rows (and
  // the blocks between them), the second the middle, the last the two highest rows. Blocks
  // on the heights between the middle rows and above them belong to no group and stand
  // from the start.
  return {{1.5f, 4.0f}, {-1.0f, -2.25f}, {-6.0f, -4.75f}};
}

}  // namespace blobfall
