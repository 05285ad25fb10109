/*
 * Hands out pre-scaled, pre-cut textures and remembers them by source texture, rectangles and
 * visible area. A miss cuts the target to what is shown, drops the least recently used copies
 * until the new one fits the budget, then renders it through a temporary full-size texture. The
 * running pixel total must match the stored entries, since it alone decides what is dropped.
 */
#include "engine/render/scaled_copies.h"

#include <SDL.h>

#include <algorithm>

namespace engine {
namespace {

// Widened before multiplying, so large rectangles do not overflow int.
long long area(const PixelRect& r) { return static_cast<long long>(r.width) * r.height; }

SDL_Rect sdl(const PixelRect& r) { return {r.x, r.y, r.width, r.height}; }

}  // namespace

ScaledCopies::~ScaledCopies() {
  for (const Entry& e : entries_) SDL_DestroyTexture(e.copy.texture);
}

ScaledCopies::Copy ScaledCopies::get(SDL_Texture* texture, const PixelRect& source, const PixelRect& at,
                                     const PixelRect& shown, long long budget) {
  // Each call gets its own stamp, so no two entries tie for oldest.
  ++clock_;
  for (Entry& e : entries_)
    if (e.texture == texture && e.source == source && e.at == at && e.shown == shown) {
      e.used = clock_;
      return e.copy;
    }
  const SDL_Rect whole = sdl(at), screen = sdl(shown);
  SDL_Rect cut{};
  if (!SDL_IntersectRect(&whole, &screen, &cut)) return {};
  Copy copy;
  copy.at = {cut.x, cut.y, cut.w, cut.h};
  const long long pixels = area(copy.at);
  // Tested before making room, because a part larger than the whole budget would empty the store
  // and still not fit. Past this point dropping ends at the latest when nothing is held.
  if (pixels > budget) return {};
  while (held_ + pixels > budget) dropOldest();
  copy.texture = scale(texture, source, at, copy.at);
  // A failed copy is neither stored nor counted, so the next call tries again.
  if (!copy.texture) return {};
  entries_.push_back({texture, source, at, shown, copy, clock_});
  held_ += pixels;
  return copy;
}

// Scaled as the renderer's scratch surface is, in the texture's format with no blending or
// tint, then the part `cut` of it copied pixel for pixel.
SDL_Texture* ScaledCopies::scale(SDL_Texture* texture, const PixelRect& source, const PixelRect& at,
                                 const PixelRect& cut) {
  Uint32 format = 0;
  SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr);
  SDL_Texture* whole = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, at.width, at.height);
  SDL_Texture* part = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, cut.width, cut.height);
  if (whole && part) {
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    Uint8 r = 255, g = 255, b = 255, a = 255;
    // The source belongs to the caller, so its blend and tint are saved here and put back after
    // the copy.
    SDL_GetTextureBlendMode(texture, &mode);
    SDL_GetTextureColorMod(texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(texture, &a);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    // Without this the second copy would blend into the new texture's undefined pixels.
    SDL_SetTextureBlendMode(whole, SDL_BLENDMODE_NONE);
    SDL_SetRenderTarget(renderer_, whole);
    const SDL_Rect texels = sdl(source);
    SDL_RenderCopy(renderer_, texture, &texels, nullptr);
    SDL_SetRenderTarget(renderer_, part);
    // The cut is in target pixels, so it is shifted into the scaled texture: at.x -50 with cut.x 0
    // reads from 50.
    const SDL_Rect from{cut.x - at.x, cut.y - at.y, cut.width, cut.height};
    SDL_RenderCopy(renderer_, whole, &from, nullptr);
    // The window's viewport and clip come back with it as the target.
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetTextureBlendMode(texture, mode);
    SDL_SetTextureColorMod(texture, r, g, b);
    SDL_SetTextureAlphaMod(texture, a);
  }
  // The full-size texture is only scratch. If either creation failed, the other is released and
  // null is returned.
  if (whole) SDL_DestroyTexture(whole);
  if (part && !whole) SDL_DestroyTexture(part);
  return whole ? part : nullptr;
}

// Needs at least one entry, as the end iterator would be dereferenced otherwise.
void ScaledCopies::dropOldest() {
  const auto oldest = std::min_element(entries_.begin(), entries_.end(),
                                       [](const Entry& a, const Entry& b) { return a.used < b.used; });
  // Takes off the same area that get added, read before the entry is erased.
  held_ -= area(oldest->copy.at);
  SDL_DestroyTexture(oldest->copy.texture);
  entries_.erase(oldest);
}

}  // namespace engine
