#pragma once
// The still bottom of a frame (the backdrop's painting, a menu's sky and glows), drawn once
// into a picture of the whole output and copied wherever a frame redraws. SDL's software
// renderer pays for every sky band, star and ridge under an area each time the area is drawn
// again; a copy of the same pixels costs a fraction. The layer holds the frame's leading
// items that have not changed for a while (a breathing glow, a swaying aurora or anything
// that moves ends it: what follows is drawn as before), and is dropped as soon as one of
// them changes or the view does.

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/render/drawable.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class StillLayer {
 public:
  /// Frames an item must stay unchanged before it goes into the layer: longer than the
  /// slowest breathing glow holds one level of its alpha, so those never do.
  static constexpr int kStillFrames = 120;
  /// The fewest items worth a layer.
  static constexpr std::size_t kFewestItems = 2;

  /// Draws the frame's first `count` items, with its clear, over the whole target.
  using Paint = std::function<void(std::size_t count)>;

  explicit StillLayer(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~StillLayer();
  StillLayer(const StillLayer&) = delete;
  StillLayer& operator=(const StillLayer&) = delete;

  /// A key per space (`DrawList::Space` as index) of the mapping its items are drawn with.
  using SpaceKeys = std::array<std::uint64_t, 3>;

  /// Takes in one frame's sorted items with their hashes (`FrameDamage::hashOf`), the keys
  /// of their spaces' mappings (an item whose mapping changes has changed) and the key of
  /// everything else that decides the layer's pixels (clear colour, output size); builds the
  /// layer with `paint` into a target of `width` × `height` when its items have been still
  /// long enough. Returns how many leading items the layer holds for this frame (0: none).
  std::size_t update(const std::vector<const DrawList::Item*>& items, const std::vector<std::uint64_t>& itemHashes,
                     const SpaceKeys& spaces, std::uint64_t viewKey, int width, int height, const Paint& paint);
  /// The layer's picture (whole output pixels); null when it holds nothing.
  SDL_Texture* texture() const { return held_.empty() ? nullptr : texture_; }

 private:
  void drop();
  SDL_Renderer* renderer_;
  SDL_Texture* texture_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  std::uint64_t viewKey_ = 0;
  /// Hashes of the items in the layer, in order.
  std::vector<std::uint64_t> held_;
  /// The last frame's hashes and how many frames each has stayed so.
  std::vector<std::uint64_t> last_;
  std::vector<int> stillFor_;
};

}  // namespace engine
