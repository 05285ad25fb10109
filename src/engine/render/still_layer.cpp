/*
 * Finds the run of leading items that has stopped changing and paints it once into a texture. Each
 * update compares the frame's hashes with the last frame's, drops the held picture if its items no
 * longer match, and repaints when a longer run has become still. The counts advance by one per
 * update, so it expects one call for each frame.
 */
#include "engine/render/still_layer.h"

#include <SDL.h>


namespace engine {

StillLayer::~StillLayer() {
  if (texture_) SDL_DestroyTexture(texture_);
}

void StillLayer::drop() { held_.clear(); }

std::size_t StillLayer::update(const std::vector<const DrawList::Item*>& items,
                               const std::vector<std::uint64_t>& itemHashes, const SpaceKeys& spaces,
                               std::uint64_t viewKey, int width, int height, const Paint& paint) {
  std::vector<std::uint64_t> hashes;
  hashes.reserve(items.size());
  for (std::size_t i = 0; i < items.size(); ++i)
    hashes.push_back(itemHashes[i] ^ spaces[static_cast<std::size_t>(items[i]->space)] * 0x9e3779b97f4a7c15ULL);
  // A change of view starts every item's count again.
  if (viewKey != viewKey_) last_.clear();
  stillFor_.resize(hashes.size());
  std::size_t still = 0;
  for (std::size_t i = 0; i < hashes.size(); ++i) {
    stillFor_[i] = i < last_.size() && last_[i] == hashes[i] ? stillFor_[i] + 1 : 0;
    // Only an unbroken run from the bottom counts: counts of 130, 125, 3 and 200 give two still
    // items.
    if (still == i && stillFor_[i] >= kStillFrames) ++still;
  }
  last_ = hashes;
  // The size test comes first so that the comparison cannot read past a shorter list.
  const bool holds = viewKey == viewKey_ && width == width_ && height == height_ && held_.size() <= hashes.size() &&
                     std::equal(held_.begin(), held_.end(), hashes.begin());
  if (!holds) drop();
  // One item alone (a sky's fill) draws as fast as its copy; the layer's memory buys nothing.
  if (still > held_.size() && still >= kFewestItems) {
    if (!texture_ || width != width_ || height != height_) {
      if (texture_) SDL_DestroyTexture(texture_);
      texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
      width_ = width;
      height_ = height;
    }
    if (texture_ && SDL_SetRenderTarget(renderer_, texture_) == 0) {
      paint(still);
      SDL_SetRenderTarget(renderer_, nullptr);
      SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
      // Recorded only after painting, so a failed target never passes for a finished picture.
      held_.assign(hashes.begin(), hashes.begin() + static_cast<std::ptrdiff_t>(still));
    }
  }
  viewKey_ = viewKey;
  return held_.size();
}

}  // namespace engine
