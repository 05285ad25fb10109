/*
 * Scales a texture region once and keeps the visible part, so later draws of the same region, size
 * and part reuse it. A lookup clips the destination to the shown area and searches the kept
 * entries; a miss evicts the least recently used ones until the new part fits the pixel budget,
 * then renders and stores it. The running pixel total must change with each entry added or
 * removed, because eviction relies on it. Returned textures stay owned here and may be destroyed
 * by a later lookup.
 */
#include "engine/render/scaled_copies.h"

#include <SDL.h>

#include <algorithm>

namespace engine {
namespace {

long long area(const PixelRect& r) { return static_cast<long long>(r.width) * r.height; }

SDL_Rect sdl(const PixelRect& r) { return {r.x, r.y, r.width, r.height}; }

}  // namespace

// Must run while the renderer still exists, since destroying a renderer also frees its textures.
ScaledCopies::~ScaledCopies() {
  for (const Entry& e : entries_) SDL_DestroyTexture(e.texture);
}

ScaledCopies::Copy ScaledCopies::get(SDL_Texture* texture, const PixelRect& source, const PixelRect& at,
                                     const PixelRect& shown, long long budget) {
  ++clock_;
  const SDL_Rect whole = sdl(at), screen = sdl(shown);
  SDL_Rect cut{};
  if (!SDL_IntersectRect(&whole, &screen, &cut)) return {};
  // The scaled pixels depend on the copy's size alone, so one that moves keeps its copy while
  // the same part of it shows.
  const PixelRect part{cut.x - at.x, cut.y - at.y, cut.w, cut.h};
  // Adds the part's offset to the current position: at.x = -100 with part.x = 100 lands at 0.
  const auto placed = [&at](const Entry& e) {
    return Copy{e.texture, {at.x + e.part.x, at.y + e.part.y, e.part.width, e.part.height}};
  };
  for (Entry& e : entries_)
    if (e.original == texture && e.source == source && e.width == at.width && e.height == at.height &&
        e.part == part) {
      e.used = clock_;
      return placed(e);
    }
  const long long pixels = area(part);
  // Also guarantees that the loop below ends: once everything is dropped held_ is 0 and the part
  // fits. With budget 100, held_ 80 and 30 new pixels, dropping a copy of 50 is enough.
  if (pixels > budget) return {};
  while (held_ + pixels > budget) dropOldest();
  SDL_Texture* copy = scale(texture, source, at, {cut.x, cut.y, cut.w, cut.h});
  if (!copy) return {};
  entries_.push_back({texture, source, at.width, at.height, part, copy, clock_});
  held_ += pixels;
  return placed(entries_.back());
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
    // A copy may be made while a layer is being painted: that target, its viewport and its
    // clip come back afterwards.
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    SDL_Rect viewport{}, clip{};
    SDL_RenderGetViewport(renderer_, &viewport);
    SDL_RenderGetClipRect(renderer_, &clip);
    const bool clipped = SDL_RenderIsClipEnabled(renderer_) == SDL_TRUE;
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureBlendMode(texture, &mode);
    SDL_GetTextureColorMod(texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(texture, &a);
    // Colour and alpha are stored unmixed and untinted, so one copy serves every tint and blend
    // mode the caller sets on it.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_SetTextureBlendMode(whole, SDL_BLENDMODE_NONE);
    SDL_SetRenderTarget(renderer_, whole);
    const SDL_Rect texels = sdl(source);
    SDL_RenderCopy(renderer_, texture, &texels, nullptr);
    SDL_SetRenderTarget(renderer_, part);
    const SDL_Rect from{cut.x - at.x, cut.y - at.y, cut.width, cut.height};
    SDL_RenderCopy(renderer_, whole, &from, nullptr);
    // The target goes back first, because viewport and clip apply to whichever target is current.
    SDL_SetRenderTarget(renderer_, target);
    SDL_RenderSetViewport(renderer_, &viewport);
    SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
    SDL_SetTextureBlendMode(texture, mode);
    SDL_SetTextureColorMod(texture, r, g, b);
    SDL_SetTextureAlphaMod(texture, a);
  }
  if (whole) SDL_DestroyTexture(whole);
  if (part && !whole) SDL_DestroyTexture(part);
  // Without the scratch texture the part was never painted, so it is not handed out.
  return whole ? part : nullptr;
}

// One texture can have several copies, differing in size or part, so the search goes on after a
// match.
void ScaledCopies::forget(SDL_Texture* texture) {
  for (auto e = entries_.begin(); e != entries_.end();) {
    if (e->original != texture) {
      ++e;
      continue;
    }
    held_ -= area(e->part);
    SDL_DestroyTexture(e->texture);
    e = entries_.erase(e);
  }
}

// Needs at least one entry.
void ScaledCopies::dropOldest() {
  const auto oldest = std::min_element(entries_.begin(), entries_.end(),
                                       [](const Entry& a, const Entry& b) { return a.used < b.used; });
  held_ -= area(oldest->part);
  SDL_DestroyTexture(oldest->texture);
  entries_.erase(oldest);
}

}  // namespace engine
