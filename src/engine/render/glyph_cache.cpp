/*
 * Turns strings into SDL textures through SDL_ttf and keeps them for reuse. A request is rounded
 * to a whole pixel height and one of three alignments, then looked up under a key built from the
 * text and its rendering settings; a miss is rendered, and the least recently used runs make room
 * for it. The list holds the order of use and the map points into it, so both must change
 * together. Without a usable regular font, requests return empty.
 */
#include "engine/render/glyph_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace engine {
namespace {

constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr int kMinPixels = 4;
constexpr int kMaxPixels = 512;

std::uint8_t channel(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

struct GlyphCache::Fonts {
  bool ready = false;
  // Line height per point of size, measured once: faces are opened by point size.
  float heightPerPoint = 1.0f;
  // One face per weight, sized for each run: a face opened per size holds its own copy of
  // the font's tables, some 0.2 MB each, for sizes that are rendered only when a run is new.
  std::map<bool, TTF_Font*> faces;

  ~Fonts() {
    for (auto& [bold, font] : faces) TTF_CloseFont(font);
  }
  TTF_Font* face(int pixelHeight, bool bold) {
    // With 1.2 pixels of line height per point, 48 pixels ask for 40 points; the result never
    // falls below 1.
    const int points = std::max(1, static_cast<int>(std::lround(static_cast<float>(pixelHeight) / heightPerPoint)));
    auto it = faces.find(bold);
    if (it == faces.end()) {
      TTF_Font* font = TTF_OpenFont(bold ? kBoldFont : kRegularFont, points);
      if (!font) return nullptr;
      it = faces.emplace(bold, font).first;
    } else if (TTF_SetFontSize(it->second, points) != 0) {
      return nullptr;
    }
    return it->second;
  }
};

GlyphCache::GlyphCache(SDL_Renderer* renderer, std::size_t capacity, long long pixels)
    : renderer_(renderer), capacity_(std::max<std::size_t>(1, capacity)), budget_(pixels),
      fonts_(std::make_unique<Fonts>()) {
  if (TTF_Init() != 0) {
    Log::warning(std::string("text disabled: ") + TTF_GetError());
    return;
  }
  TTF_Font* probe = TTF_OpenFont(kRegularFont, 100);
  if (!probe) {
    Log::warning(std::string("text disabled, DejaVu Sans not found: ") + TTF_GetError());
    return;
  }
  fonts_->heightPerPoint = static_cast<float>(TTF_FontHeight(probe)) / 100.0f;
  TTF_CloseFont(probe);
  fonts_->ready = true;
}

GlyphCache::~GlyphCache() {
  for (Entry& e : entries_) SDL_DestroyTexture(e.run.texture);
  // The reset closes the faces and must come before TTF_Quit; after a failed TTF_Init there is
  // nothing to quit.
  const bool initialised = TTF_WasInit() > 0;
  fonts_.reset();
  if (initialised) TTF_Quit();
}

bool GlyphCache::hasFonts() const { return fonts_->ready; }

std::optional<GlyphCache::Run> GlyphCache::run(const std::string& text, float pixelHeight, bool bold, Color color,
                                               float alignX) {
  // The negated comparison also turns away NaN, before it can reach the rounding.
  if (!fonts_->ready || text.empty() || !(pixelHeight >= 1.0f)) return std::nullopt;
  // A height of 2 is rendered at 4 and one of 600 at 512; the returned size follows the clamped
  // height.
  const int pixels = std::clamp(static_cast<int>(std::lround(pixelHeight)), kMinPixels, kMaxPixels);
  const int align = alignX < 0.25f ? TTF_WRAPPED_ALIGN_LEFT : alignX > 0.75f ? TTF_WRAPPED_ALIGN_RIGHT : TTF_WRAPPED_ALIGN_CENTER;
  // Alpha stays out of the key because the ink is opaque, so runs that differ only in alpha share
  // a texture.
  std::string key = text;
  key += '\x1f';
  key += std::to_string(pixels) + (bold ? "b" : "r") + std::to_string(align);
  key += std::to_string(channel(color.r)) + "," + std::to_string(channel(color.g)) + "," + std::to_string(channel(color.b));
  if (auto it = index_.find(key); it != index_.end()) {
    // Splicing relinks the node without invalidating the iterator held in the index.
    entries_.splice(entries_.begin(), entries_, it->second);
    return entries_.front().run;
  }
  std::optional<Run> made = render(text, pixels, bold, color, align);
  if (!made) return std::nullopt;
  int w = 0, h = 0;
  SDL_QueryTexture(made->texture, nullptr, nullptr, &w, &h);
  // With 700000 texels held, a run of 100000 passes the default budget of 786432 and evicts. A run
  // larger than the whole budget empties the cache and is still kept.
  const long long texels = static_cast<long long>(w) * h;
  while (!entries_.empty() && (entries_.size() >= capacity_ || held_ + texels > budget_)) dropOldest();
  entries_.push_front({key, *made, texels});
  index_[key] = entries_.begin();
  held_ += texels;
  return made;
}

void GlyphCache::dropOldest() {
  const Entry& oldest = entries_.back();
  // The listener runs while the texture still exists.
  if (dropped_) dropped_(oldest.run.texture);
  SDL_DestroyTexture(oldest.run.texture);
  held_ -= oldest.pixels;
  // The key is a reference into the entry, so the index is cleared before the entry is popped.
  index_.erase(oldest.key);
  entries_.pop_back();
}

std::optional<GlyphCache::Run> GlyphCache::render(const std::string& text, int pixelHeight, bool bold, Color color,
                                                  int align) {
  TTF_Font* font = fonts_->face(pixelHeight, bold);
  if (!font) return std::nullopt;
  TTF_SetFontWrappedAlign(font, align);
  // A face's real line height may differ from the size asked for; the run is scaled to the ask.
  const SDL_Color ink{channel(color.r), channel(color.g), channel(color.b), 255};
  // Wrap length 0: lines break only at '\n'.
  SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), ink, 0);
  if (!surface) return std::nullopt;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  // If 48 pixels were asked for and the face measures 50, the scale is 0.96 and a surface 200 wide
  // is reported as 192.
  const float scale = static_cast<float>(pixelHeight) / static_cast<float>(std::max(1, TTF_FontHeight(font)));
  Run out{texture, static_cast<float>(surface->w) * scale, static_cast<float>(surface->h) * scale};
  SDL_FreeSurface(surface);
  if (!texture) return std::nullopt;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return out;
}

}  // namespace engine
