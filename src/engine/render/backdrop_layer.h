#pragma once
// The still part of the backdrop, drawn once into a picture of the whole output and copied
// wherever a frame redraws. SDL's software renderer pays for every sky band, star and ridge
// under an area each time the area is drawn again; a copy of the same pixels costs a
// fraction. The layer holds the leading backdrop items that have not changed for a while
// (a breathing glow or a swaying aurora ends it: what follows is drawn as before), and is
// dropped as soon as one of them changes or the view does.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/render/drawable.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class BackdropLayer {
 public:
  /// Frames an item must stay unchanged before it goes into the layer: longer than the
  /// slowest breathing glow holds one level of its alpha, so those never do.
  static constexpr int kStillFrames = 120;

  /// Draws the first `count` backdrop items, with the frame's clear, over the whole target.
  using Paint = std::function<void(std::size_t count)>;

  explicit BackdropLayer(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~BackdropLayer();
  BackdropLayer(const BackdropLayer&) = delete;
  BackdropLayer& operator=(const BackdropLayer&) = delete;

  /// Takes in one frame's sorted items (backdrop first) and the key of everything else that
  /// decides the layer's pixels (mapping, clear colour, output size); builds the layer with
  /// `paint` into a target of `width` × `height` when its items have been still long
  /// enough. Returns how many leading items the layer holds for this frame (0: none).
  std::size_t update(const std::vector<const DrawList::Item*>& items, std::uint64_t viewKey, int width, int height,
                     const Paint& paint);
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
  /// The last frame's backdrop hashes and how many frames each has stayed so.
  std::vector<std::uint64_t> last_;
  std::vector<int> stillFor_;
};

}  // namespace engine
