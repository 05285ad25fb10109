/*
 * Each update hashes the leading backdrop items, counts how long each position has kept its hash,
 * and paints the leading still run into a render-target texture. `held_` decides whether that
 * texture counts: dropping the layer empties it but keeps the texture for reuse.
 */
#include "engine/render/backdrop_layer.h"

#include <SDL.h>

#include "engine/render/frame_damage.h"

namespace engine {

BackdropLayer::~BackdropLayer() {
  if (texture_) SDL_DestroyTexture(texture_);
}

void BackdropLayer::drop() { held_.clear(); }

std::size_t BackdropLayer::update(const std::vector<const DrawList::Item*>& items, std::uint64_t viewKey, int width,
                                  int height, const Paint& paint) {
  std::vector<std::uint64_t> hashes;
  for (const DrawList::Item* item : items) {
    if (item->space != DrawList::Space::Backdrop) break;
    hashes.push_back(FrameDamage::hashOf(*item));
  }
  // A change of view starts every item's count again.
  if (viewKey != viewKey_) last_.clear();
  stillFor_.resize(hashes.size());
  std::size_t still = 0;
  for (std::size_t i = 0; i < hashes.size(); ++i) {
    // A new or changed hash counts 0, so an item qualifies on its 121st identical frame.
    stillFor_[i] = i < last_.size() && last_[i] == hashes[i] ? stillFor_[i] + 1 : 0;
    // Only an unbroken leading run counts: with counts 130, 5, 130 `still` ends at 1.
    if (still == i && stillFor_[i] >= kStillFrames) ++still;
  }
  last_ = hashes;
  // The size test comes before std::equal, which would otherwise read past the end of `hashes`.
  const bool holds = viewKey == viewKey_ && width == width_ && height == height_ && held_.size() <= hashes.size() &&
                     std::equal(held_.begin(), held_.end(), hashes.begin());
  if (!holds) drop();
  if (still > held_.size()) {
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
      held_.assign(hashes.begin(), hashes.begin() + static_cast<std::ptrdiff_t>(still));
    }
  }
  viewKey_ = viewKey;
  return held_.size();
}

}  // namespace engine
