#include "engine/render/sdl_render_backend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <optional>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/still_layer.h"
#include "engine/render/frame_damage.h"
#include "engine/store/data_folder.h"
#include "engine/render/glyph_cache.h"
#include "engine/render/scaled_copies.h"
#include "engine/render/shape_raster.h"

namespace engine {
namespace {

constexpr std::size_t kShapeCount = static_cast<std::size_t>(Shape::Capsule) + 1;

std::uint8_t channel(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

SDL_Texture* makeShapeTexture(SDL_Renderer* renderer, Shape shape) {
  const ShapeMask mask = rasterizeShape(shape);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, mask.width, mask.height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return nullptr;
  // White everywhere, the shape in alpha: vertex colours tint it.
  for (int y = 0; y < mask.height; ++y) {
    auto* row = static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch;
    for (int x = 0; x < mask.width; ++x) {
      row[x * 4 + 0] = row[x * 4 + 1] = row[x * 4 + 2] = 255;
      row[x * 4 + 3] = mask.at(x, y);
    }
  }
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
  SDL_FreeSurface(surface);
  return texture;
}

bool namesSoftwareRasteriser(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text.find("llvmpipe") != std::string::npos || text.find("softpipe") != std::string::npos ||
         text.find("swrast") != std::string::npos;
}

// Whether no GPU can be reached, so any OpenGL would be drawn by the processor: asked
// before a GL driver is loaded at all, since loading one costs a rasteriser's threads,
// tens of megabytes and a shader compile.
bool onlySoftwareRasteriser() {
  const char* forced = std::getenv("LIBGL_ALWAYS_SOFTWARE");
  if (forced && *forced && std::strcmp(forced, "0") != 0) return true;
  const char* gallium = std::getenv("GALLIUM_DRIVER");
  if (gallium && namesSoftwareRasteriser(gallium)) return true;
#ifdef __linux__
  std::error_code error;
  const bool gpu = std::filesystem::exists("/dev/dri", error) || std::filesystem::exists("/dev/nvidia0", error);
  return !gpu;
#else
  return false;
#endif
}

// Whether an OpenGL renderer's driver draws on the processor after all (a GPU machine
// whose display has no direct rendering, such as a virtual X server).
bool drawsWithSoftwareRasteriser(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned int);
  constexpr unsigned int kGlRenderer = 0x1F01;
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  return name && namesSoftwareRasteriser(reinterpret_cast<const char*>(name));
}

// An upright rectangle of a texture in one colour: drawn as a copy, scaled as need be,
// which the software renderer does many times faster than two textured triangles.
struct Tile {
  SDL_FRect rect{};   // viewport pixels
  SDL_Rect source{};  // texels
  int flip = SDL_FLIP_NONE;
};

bool same(float a, float b) { return std::abs(a - b) < 0.01f; }

// The texel edge at texture coordinate `uv` of a side `texels` long, when it is a whole one.
std::optional<int> texelEdge(float uv, int texels) {
  const float t = uv * static_cast<float>(texels);
  if (!same(t, std::round(t)) || t < -0.01f || t > static_cast<float>(texels) + 0.01f) return std::nullopt;
  return static_cast<int>(std::lround(t));
}

// One axis of a tile: where its sides lie and which texels they show; false unless both
// sides are shared by two corners each and their texture coordinates fall on whole texels.
bool tileAxis(const std::array<float, 4>& at, const std::array<float, 4>& uv, int texels, float& pos, float& length,
              int& start, int& count, bool& flipped) {
  const float low = *std::min_element(at.begin(), at.end()), high = *std::max_element(at.begin(), at.end());
  std::optional<float> lowUv, highUv;
  int lows = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    const bool isLow = same(at[i], low);
    if (!isLow && !same(at[i], high)) return false;
    std::optional<float>& side = isLow ? lowUv : highUv;
    if (side && !same(*side, uv[i])) return false;
    side = uv[i];
    lows += isLow ? 1 : 0;
  }
  if (lows != 2 || high - low <= 0.0f) return false;
  pos = low;
  length = high - low;
  flipped = *lowUv > *highUv;
  if (texels == 0) return true;  // a solid fill: any part of the texture looks the same
  const std::optional<int> first = texelEdge(std::min(*lowUv, *highUv), texels);
  const std::optional<int> last = texelEdge(std::max(*lowUv, *highUv), texels);
  if (!first || !last || *last <= *first) return false;
  start = *first;
  count = *last - *first;
  return true;
}

// The tile a quad shows (corners in order round it), or nothing when it is not one. A
// texture of `texels` {0, 0} is a solid fill.
std::optional<Tile> tileOf(const std::array<const SDL_Vertex*, 4>& q, SDL_Point texels) {
  for (const SDL_Vertex* p : q)
    if (std::memcmp(&p->color, &q[0]->color, sizeof(SDL_Color)) != 0) return std::nullopt;
  // Going round, each corner lies beside the one before it.
  for (std::size_t i = 0; i < 4; ++i) {
    const SDL_FPoint& p = q[i]->position;
    const SDL_FPoint& next = q[(i + 1) % 4]->position;
    if (same(p.x, next.x) == same(p.y, next.y)) return std::nullopt;
  }
  std::array<float, 4> xs{}, ys{}, us{}, vs{};
  for (std::size_t i = 0; i < 4; ++i) {
    xs[i] = q[i]->position.x;
    ys[i] = q[i]->position.y;
    us[i] = q[i]->tex_coord.x;
    vs[i] = q[i]->tex_coord.y;
  }
  Tile tile;
  bool flipX = false, flipY = false;
  if (!tileAxis(xs, us, texels.x, tile.rect.x, tile.rect.w, tile.source.x, tile.source.w, flipX) ||
      !tileAxis(ys, vs, texels.y, tile.rect.y, tile.rect.h, tile.source.y, tile.source.h, flipY))
    return std::nullopt;
  tile.flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
  return tile;
}

// Splits a triangle list into tiles when every pair of triangles a-b-c, a-c-d is one: a
// plain quad, or a nine-sliced panel. False (tiles undefined) otherwise.
bool tilesOf(const std::vector<SDL_Vertex>& v, const std::vector<int>& indices, SDL_Point texels,
             std::vector<Tile>& tiles) {
  tiles.clear();
  if (indices.empty() || indices.size() % 6 != 0) return false;
  for (std::size_t k = 0; k < indices.size(); k += 6) {
    const int* i = &indices[k];
    if (i[3] != i[0] || i[4] != i[2]) return false;
    for (int j : {i[0], i[1], i[2], i[5]})
      if (j < 0 || static_cast<std::size_t>(j) >= v.size()) return false;
    const std::optional<Tile> tile = tileOf({&v[i[0]], &v[i[1]], &v[i[2]], &v[i[5]]}, texels);
    if (!tile) return false;
    tiles.push_back(*tile);
  }
  return true;
}

std::uint64_t fnv(const void* data, std::size_t size) {
  std::uint64_t h = 0xcbf29ce484222325ULL;
  const auto* p = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 0x100000001b3ULL;
  return h;
}

// The keys of the mappings the still layer's items are drawn with.
StillLayer::SpaceKeys spaceKeys(const FrameView& view) {
  StillLayer::SpaceKeys keys{};
  for (DrawList::Space space : {DrawList::Space::Backdrop, DrawList::Space::World, DrawList::Space::Canvas})
    if (const Affine2* mapping = view.mapping(space)) keys[static_cast<std::size_t>(space)] = fnv(mapping, sizeof(Affine2));
  return keys;
}

// Everything besides its items and their mappings that decides the still layer's pixels.
std::uint64_t layerKey(const FrameView& view, Color clear, SDL_Point output) {
  struct {
    bool fillsWindow;
    std::uint8_t colour[3];
    SDL_Point output;
  } key{view.backdropFillsWindow, {channel(clear.r), channel(clear.g), channel(clear.b)}, output};
  return fnv(&key.fillsWindow, sizeof(bool)) ^ fnv(key.colour, sizeof(key.colour)) * 3 ^ fnv(&key.output, sizeof(SDL_Point)) * 5;
}

}  // namespace

struct SdlRenderBackend::Impl {
  SDL_Surface* surface = nullptr;  // owned, for the off-screen backend
  SDL_Renderer* renderer = nullptr;
  std::array<SDL_Texture*, kShapeCount> shapes{};
  std::unique_ptr<GlyphCache> glyphs;
  std::vector<SDL_Vertex> vertices;  // reused, so a frame allocates nothing once warm
  std::vector<Tile> tiles;           // likewise
  std::optional<PixelRect> clip;
  // The marks of the frame's sorted items: the damage's when it gives them, else worked out
  // at the first area drawn and kept to the last, which all draw the same list.
  const ItemMarks* givenMarks = nullptr;
  const DrawList* marksOf = nullptr;
  ItemMarks ownMarks;
  const ItemMarks* marks = nullptr;  // this frame's, once known
  std::unique_ptr<ScaledCopies> scaledCopies;
  std::unique_ptr<StillLayer> layer;  // software renderer only
  std::size_t layered = 0;              // leading items the layer holds this frame
  SDL_Point output{};  // the target's size and where the game viewport lies in it, this frame
  PixelRect game;
  Color clearColour{};  // this frame's, from beginFrame
  bool windowDrawn = false;  // the last whole frame drew a window camera's backdrop
  bool vsync = false;
  bool software = false;
  std::chrono::steady_clock::time_point presentHeld{}, presentAsked{};

  ~Impl() {
    glyphs.reset();
    scaledCopies.reset();
    layer.reset();
    for (SDL_Texture* t : shapes)
      if (t) SDL_DestroyTexture(t);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }

  bool prepare() {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    for (std::size_t i = 1; i < kShapeCount; ++i) {
      shapes[i] = makeShapeTexture(renderer, static_cast<Shape>(i));
      if (!shapes[i]) {
        Log::error(std::string("cannot make shape textures: ") + SDL_GetError());
        return false;
      }
    }
    glyphs = std::make_unique<GlyphCache>(renderer);
    scaledCopies = std::make_unique<ScaledCopies>(renderer);
    glyphs->onDrop([copies = scaledCopies.get()](SDL_Texture* run) { copies->forget(run); });
    IMG_Init(IMG_INIT_PNG);
    SDL_RendererInfo info{};
    // The software renderer reports vsync when asked for it, but its presents never wait.
    const bool known = SDL_GetRendererInfo(renderer, &info) == 0;
    software = known && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    vsync = known && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && !software;
    // A GPU draws the backdrop faster than it would copy it back.
    if (software) layer = std::make_unique<StillLayer>(renderer);
    return true;
  }

  void drawItem(const DrawList::Item& item, const Affine2& toPixels) {
    if (item.isText)
      drawText(item.text, toPixels);
    else
      drawGeometry(item.geometry, toPixels);
  }

  // The backdrop over the whole output, on the frame's clear colour, then the game viewport
  // back in place for the rest of the frame.
  // Items [first, last) of the backdrop; the clear only when the first is drawn.
  void drawWindowBackdrop(const std::vector<const DrawList::Item*>& items, const FrameView& view, std::size_t first,
                          std::size_t last) {
    const SDL_Rect whole{0, 0, output.x, output.y};
    SDL_RenderSetViewport(renderer, &whole);
    if (first == 0) {
      SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(renderer, channel(clearColour.r), channel(clearColour.g), channel(clearColour.b), 255);
      SDL_RenderFillRect(renderer, nullptr);
    }
    const PixelRect viewport = game;
    const Affine2 toOutput =
        Affine2{1.0f, 0.0f, 0.0f, 1.0f, static_cast<float>(viewport.x), static_cast<float>(viewport.y)} * *view.backdrop;
    // Meanwhile the whole output is the viewport, for the copies cut to it.
    game = {0, 0, output.x, output.y};
    for (std::size_t i = first; i < last; ++i)
      if (items[i]->space == DrawList::Space::Backdrop) drawItem(*items[i], toOutput);
    game = viewport;
    const SDL_Rect rect{game.x, game.y, game.width, game.height};
    SDL_RenderSetViewport(renderer, &rect);
  }

  // The layer's picture: the whole output as a whole frame draws it, up to its last item.
  void paintLayer(const std::vector<const DrawList::Item*>& items, const FrameView& view, std::size_t count) {
    SDL_RenderSetViewport(renderer, nullptr);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderFillRect(renderer, nullptr);
    std::size_t first = 0;
    if (view.backdropFillsWindow) {
      while (first < count && items[first]->space == DrawList::Space::Backdrop) ++first;
      drawWindowBackdrop(items, view, 0, first);
    } else {
      const SDL_Rect rect{game.x, game.y, game.width, game.height};
      SDL_RenderSetViewport(renderer, &rect);
      SDL_SetRenderDrawColor(renderer, channel(clearColour.r), channel(clearColour.g), channel(clearColour.b), 255);
      SDL_RenderFillRect(renderer, nullptr);
    }
    for (std::size_t i = first; i < count; ++i)
      if (const Affine2* toPixels = view.mapping(items[i]->space)) drawItem(*items[i], *toPixels);
  }

  // Copies the layer under the clip, or over the whole output (bars too when the backdrop
  // fills the window).
  void copyLayer(bool wholeOutput) {
    SDL_Texture* picture = layer->texture();
    if (clip) {
      const SDL_Rect from{game.x + clip->x, game.y + clip->y, clip->width, clip->height};
      const SDL_Rect to{clip->x, clip->y, clip->width, clip->height};
      SDL_RenderCopy(renderer, picture, &from, &to);
      return;
    }
    const SDL_Rect whole{0, 0, output.x, output.y};
    if (wholeOutput) SDL_RenderSetViewport(renderer, &whole);
    const SDL_Rect from{game.x, game.y, game.width, game.height};
    SDL_RenderCopy(renderer, picture, wholeOutput ? nullptr : &from, nullptr);
    const SDL_Rect rect{game.x, game.y, game.width, game.height};
    if (wholeOutput) SDL_RenderSetViewport(renderer, &rect);
  }

  void drawGeometry(const DrawGeometry& g, const Affine2& toPixels) {
    if (g.vertices.empty() || g.indices.empty()) return;
    vertices.clear();
    // The software renderer leaves a pixel column or row unfilled where the slices of a
    // nine-sliced panel meet between pixels; panels are upright, so whole pixels cost nothing.
    const bool snap = g.texture == Shape::RoundedRect;
    for (const DrawVertex& v : g.vertices) {
      Vec2 p = toPixels.apply(v.position);
      if (snap) p = {std::round(p.x), std::round(p.y)};
      vertices.push_back({{p.x, p.y},
                          {channel(v.color.r), channel(v.color.g), channel(v.color.b), channel(v.color.a)},
                          {v.uv.x, v.uv.y}});
    }
    SDL_Texture* texture = shapes[static_cast<std::size_t>(g.texture)];
    const SDL_BlendMode mode = g.blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    if (texture)
      SDL_SetTextureBlendMode(texture, mode);
    else
      SDL_SetRenderDrawBlendMode(renderer, mode);
    if (tilesOf(vertices, g.indices, texelsOf(g.texture), tiles)) {
      for (const Tile& tile : tiles) drawTile(tile, g.texture, vertices[0].color, mode);
      return;
    }
    SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()), g.indices.data(),
                       static_cast<int>(g.indices.size()));
  }

  // Solid squares are plain fills, of no texels; every other shape is its texture.
  SDL_Point texelsOf(Shape shape) const {
    if (shape == Shape::None || shape == Shape::Square) return {0, 0};
    SDL_Point size{};
    SDL_QueryTexture(shapes[static_cast<std::size_t>(shape)], nullptr, nullptr, &size.x, &size.y);
    return size;
  }

  void drawTile(const Tile& tile, Shape shape, SDL_Color color, SDL_BlendMode mode) {
    if (texelsOf(shape).x == 0) {
      SDL_SetRenderDrawBlendMode(renderer, mode);
      SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
      SDL_RenderFillRectF(renderer, &tile.rect);
      return;
    }
    SDL_Texture* texture = shapes[static_cast<std::size_t>(shape)];
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    if (tile.flip != SDL_FLIP_NONE)
      SDL_RenderCopyExF(renderer, texture, &tile.source, &tile.rect, 0.0, nullptr, static_cast<SDL_RendererFlip>(tile.flip));
    else if (!drawScaledCopy(tile.rect, tile.source, texture, color, mode))
      SDL_RenderCopyF(renderer, texture, &tile.source, &tile.rect);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
  }

  // Draws `source` of `texture` scaled to `rect` (viewport pixels) from its kept copy when the
  // target's edge or the area being redrawn cuts it (see ScaledCopies); false when it is not
  // such a copy or its copy cannot be kept.
  bool drawScaledCopy(const SDL_FRect& rect, const SDL_Rect& texels, SDL_Texture* texture, SDL_Color color,
                      SDL_BlendMode mode) {
    const PixelRect at{static_cast<int>(rect.x) + game.x, static_cast<int>(rect.y) + game.y,
                       static_cast<int>(rect.w), static_cast<int>(rect.h)};
    const bool scaled = at.width != texels.w || at.height != texels.h;
    const bool crossesEdge = at.x < 0 || at.y < 0 || at.x + at.width > output.x || at.y + at.height > output.y;
    const bool cutByClip = clip && !(at.x >= clip->x + game.x && at.y >= clip->y + game.y &&
                                     at.x + at.width <= clip->x + game.x + clip->width &&
                                     at.y + at.height <= clip->y + game.y + clip->height);
    if (!scaled || !(crossesEdge || cutByClip)) return false;
    const PixelRect source{texels.x, texels.y, texels.w, texels.h};
    // Room for the cut parts of a few screen-sized glows.
    const long long budget = 3LL * game.width * game.height;
    const ScaledCopies::Copy copy = scaledCopies->get(texture, source, at, game, budget);
    if (!copy.texture) return false;
    SDL_SetTextureBlendMode(copy.texture, mode);
    SDL_SetTextureColorMod(copy.texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(copy.texture, color.a);
    const SDL_Rect into{copy.at.x - game.x, copy.at.y - game.y, copy.at.width, copy.at.height};
    SDL_RenderCopy(renderer, copy.texture, nullptr, &into);
    return true;
  }

  void drawText(const DrawText& t, const Affine2& toPixels) {
    if (t.color.a <= 0.0f) return;
    const float scale = std::sqrt(std::abs(toPixels.a * toPixels.d - toPixels.b * toPixels.c));
    const std::optional<GlyphCache::Run> run = glyphs->run(t.text, t.size * scale, t.bold, t.color, t.alignX);
    if (!run) return;
    const Vec2 anchor = toPixels.apply(t.position);
    // The run's baseline direction, carried through the space's transform to the screen.
    const float rad = t.rotation * kDegToRad;
    const Vec2 along = toPixels.applyVector({std::cos(rad), std::sin(rad)});
    const double degrees = std::atan2(along.y, along.x) / kDegToRad;
    const SDL_FPoint pivot{run->width * t.alignX, run->height * t.alignY};
    const SDL_FRect dest{anchor.x - pivot.x, anchor.y - pivot.y, run->width, run->height};
    SDL_SetTextureAlphaMod(run->texture, channel(t.color.a));
    // The software renderer turns every copy with an angle through a scratch surface, even
    // a turn of nothing; level text is nearly all there is.
    if (std::abs(degrees) < 0.01) {
      SDL_Rect texels{};
      SDL_QueryTexture(run->texture, nullptr, nullptr, &texels.w, &texels.h);
      if (!drawScaledCopy(dest, texels, run->texture, {255, 255, 255, channel(t.color.a)}, SDL_BLENDMODE_BLEND))
        SDL_RenderCopyF(renderer, run->texture, nullptr, &dest);
    }
    else
      SDL_RenderCopyExF(renderer, run->texture, nullptr, &dest, degrees, &pivot, SDL_FLIP_NONE);
  }
};

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::forWindow(SDL_Window* window, RendererChoice choice,
                                                             bool vsync) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  auto impl = std::make_unique<Impl>();
  if (choice == RendererChoice::Gpu || (choice == RendererChoice::Auto && !onlySoftwareRasteriser())) {
    const Uint32 sync = vsync ? static_cast<Uint32>(SDL_RENDERER_PRESENTVSYNC) : 0u;
    impl->renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | sync);
    if (impl->renderer && choice == RendererChoice::Auto && drawsWithSoftwareRasteriser(impl->renderer)) {
      Log::info("the GPU driver is a software rasteriser: drawing with SDL's software renderer");
      SDL_DestroyRenderer(impl->renderer);
      impl->renderer = nullptr;
    }
  }
  if (!impl->renderer) {
    // Without this, SDL backs a software window with an OpenGL texture, loading a GL
    // driver (tens of megabytes) for nothing.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    impl->renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!impl->renderer) {
    Log::error(std::string("cannot create a renderer: ") + SDL_GetError());
    return nullptr;
  }
  if (!impl->prepare()) return nullptr;
  return std::unique_ptr<SdlRenderBackend>(new SdlRenderBackend(std::move(impl)));
}

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::offscreen(int width, int height) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  auto impl = std::make_unique<Impl>();
  impl->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (impl->surface) impl->renderer = SDL_CreateSoftwareRenderer(impl->surface);
  if (!impl->renderer) {
    Log::error(std::string("cannot create an off-screen renderer: ") + SDL_GetError());
    return nullptr;
  }
  if (!impl->prepare()) return nullptr;
  return std::unique_ptr<SdlRenderBackend>(new SdlRenderBackend(std::move(impl)));
}

SdlRenderBackend::SdlRenderBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

SdlRenderBackend::~SdlRenderBackend() = default;

PixelRect SdlRenderBackend::viewport() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(impl_->renderer, &w, &h);
  return letterbox(w, h);
}

std::optional<Color> SdlRenderBackend::readPixel(int x, int y) const {
  const PixelRect game = viewport();
  if (x < 0 || y < 0 || x >= game.width || y >= game.height) return std::nullopt;
  return readOutputPixel(game.x + x, game.y + y);
}

std::optional<Color> SdlRenderBackend::readOutputPixel(int x, int y) const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(impl_->renderer, &w, &h);
  if (x < 0 || y < 0 || x >= w || y >= h) return std::nullopt;
  std::uint8_t rgb[4] = {};
  // SDL reads a rectangle of output pixels, but only as far as it lies in the viewport.
  const SDL_Rect whole{0, 0, w, h};
  SDL_RenderSetViewport(impl_->renderer, &whole);
  const SDL_Rect one{x, y, 1, 1};
  const bool read = SDL_RenderReadPixels(impl_->renderer, &one, SDL_PIXELFORMAT_RGB24, rgb, 4) == 0;
  const PixelRect game = viewport();
  const SDL_Rect rect{game.x, game.y, game.width, game.height};
  SDL_RenderSetViewport(impl_->renderer, &rect);
  if (!read) return std::nullopt;
  return Color::rgba8(rgb[0], rgb[1], rgb[2]);
}

bool SdlRenderBackend::vsync() const { return impl_->vsync; }

void SdlRenderBackend::setVSync(bool on) {
  if (impl_->software || on == impl_->vsync) return;
  if (SDL_RenderSetVSync(impl_->renderer, on ? 1 : 0) == 0) impl_->vsync = on;
}

bool SdlRenderBackend::software() const { return impl_->software; }

// SDL's software renderer draws into the window's own surface and copies it out on
// present; a GPU's back buffer holds nothing to rely on once presented.
bool SdlRenderBackend::keepsPixels() const { return impl_->software; }

void SdlRenderBackend::setClip(std::optional<PixelRect> area) {
  impl_->clip = area;
  if (!area) SDL_RenderSetClipRect(impl_->renderer, nullptr);
}

std::optional<Vec2> SdlRenderBackend::textSize(const DrawText& text, float pixelHeight) {
  // The run drawing it will take from the cache.
  const std::optional<GlyphCache::Run> run = impl_->glyphs->run(text.text, pixelHeight, text.bold, text.color, text.alignX);
  if (!run) return std::nullopt;
  return Vec2{run->width, run->height};
}

int SdlRenderBackend::cachedTextCount() const { return impl_->glyphs->size(); }

void SdlRenderBackend::beginFrame(Color clear) {
  SDL_Renderer* r = impl_->renderer;
  SDL_RenderSetViewport(r, nullptr);
  // A clear ignores the clip; under one, the bars are still there from the last frame.
  if (!impl_->clip) {
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    impl_->marks = nullptr;  // a whole frame: whatever list it draws is new
  }
  const PixelRect game = viewport();
  const SDL_Rect rect{game.x, game.y, game.width, game.height};
  SDL_RenderSetViewport(r, &rect);
  if (const std::optional<PixelRect>& area = impl_->clip) {
    const SDL_Rect clip{area->x, area->y, area->width, area->height};
    SDL_RenderSetClipRect(r, &clip);
  }
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r, channel(clear.r), channel(clear.g), channel(clear.b), 255);
  SDL_RenderFillRect(r, nullptr);
  impl_->clearColour = clear;
}

void SdlRenderBackend::draw(const DrawList& list, const FrameView& view) {
  Impl& d = *impl_;
  const std::optional<PixelRect>& clip = d.clip;
  SDL_GetRendererOutputSize(d.renderer, &d.output.x, &d.output.y);
  d.game = letterbox(d.output.x, d.output.y);
  const Vec2 size = d.game.size();
  // Only the areas of one frame share a list; a whole frame's list is always new (a list at
  // the address of the last one may hold other items).
  const std::vector<const DrawList::Item*>& items = list.sorted();
  if (!clip || d.marksOf != &list || !d.marks || d.marks->boxes.size() != items.size()) {
    d.marks = nullptr;
    d.marksOf = &list;
  }
  if (!d.marks) {
    // The first area of a frame: the marks of all the areas, and what the layer holds.
    if (d.givenMarks && d.givenMarks->boxes.size() == items.size()) {
      d.marks = d.givenMarks;
    } else {
      d.ownMarks.boxes.clear();
      d.ownMarks.hashes.clear();
      for (const DrawList::Item* item : items) {
        const Affine2* toPixels = view.mapping(item->space);
        d.ownMarks.boxes.push_back(toPixels ? FrameDamage::bounds(*item, *toPixels, size) : PixelRect{});
        d.ownMarks.hashes.push_back(FrameDamage::hashOf(*item));
      }
      d.marks = &d.ownMarks;
    }
    d.layered = 0;
    if (d.layer) {
      const std::uint64_t key = layerKey(view, d.clearColour, d.output);
      const std::optional<PixelRect> area = d.clip;
      d.layered = d.layer->update(items, d.marks->hashes, spaceKeys(view), key, d.output.x, d.output.y,
                                  [&](std::size_t count) { d.paintLayer(items, view, count); });
      // Drawing into the layer took the clip off.
      setClip(area);
      if (area) {
        const SDL_Rect rect{area->x, area->y, area->width, area->height};
        SDL_RenderSetClipRect(d.renderer, &rect);
      }
    }
  }
  // A whole frame behind a window camera: its backdrop over the whole window first; an area
  // of the viewport draws the backdrop's part in it with the rest.
  const bool windowPass = view.backdropFillsWindow && !clip;
  d.windowDrawn = windowPass;
  if (d.layered > 0) d.copyLayer(windowPass);
  if (windowPass) {
    std::size_t backdrop = 0;
    while (backdrop < items.size() && items[backdrop]->space == DrawList::Space::Backdrop) ++backdrop;
    if (d.layered < backdrop) d.drawWindowBackdrop(items, view, d.layered, backdrop);
  }
  for (std::size_t i = d.layered; i < items.size(); ++i) {
    const DrawList::Item* item = items[i];
    if (windowPass && item->space == DrawList::Space::Backdrop) continue;
    const Affine2* toPixels = view.mapping(item->space);
    if (!toPixels) continue;
    // SDL clips what lies outside the area, but only after most of the work of drawing it.
    if (clip && !overlaps(*clip, d.marks->boxes[i])) continue;
    d.drawItem(*item, *toPixels);
  }
}

void SdlRenderBackend::holdPresentUntil(std::chrono::steady_clock::time_point at) { impl_->presentHeld = at; }

std::chrono::steady_clock::time_point SdlRenderBackend::presentAsked() const { return impl_->presentAsked; }

void SdlRenderBackend::useItemMarks(const ItemMarks* marks) {
  impl_->givenMarks = marks;
  impl_->marks = nullptr;
}

void SdlRenderBackend::present() {
  impl_->presentAsked = std::chrono::steady_clock::now();
  if (impl_->presentAsked < impl_->presentHeld) std::this_thread::sleep_until(impl_->presentHeld);
  SDL_RenderPresent(impl_->renderer);
  impl_->marks = nullptr;
}

namespace {

// An SDL stream that collects what is written to it in memory, so the PNG is whole before any
// of it goes to disk.
struct MemoryStream {
  std::vector<std::uint8_t> bytes;
  std::size_t at = 0;
};

MemoryStream& streamOf(SDL_RWops* rw) { return *static_cast<MemoryStream*>(rw->hidden.unknown.data1); }

SDL_RWops* openMemoryStream(MemoryStream& stream) {
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return nullptr;
  rw->hidden.unknown.data1 = &stream;
  rw->size = [](SDL_RWops* self) { return static_cast<Sint64>(streamOf(self).bytes.size()); };
  rw->seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
    MemoryStream& s = streamOf(self);
    const Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? static_cast<Sint64>(s.at)
                                                                          : static_cast<Sint64>(s.bytes.size());
    if (base + offset < 0) return -1;
    s.at = static_cast<std::size_t>(base + offset);
    return base + offset;
  };
  rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
    MemoryStream& s = streamOf(self);
    const std::size_t total = size * count;
    if (s.bytes.size() < s.at + total) s.bytes.resize(s.at + total);
    std::memcpy(s.bytes.data() + s.at, data, total);
    s.at += total;
    return count;
  };
  rw->close = [](SDL_RWops* self) {
    SDL_FreeRW(self);
    return 0;
  };
  return rw;
}

}  // namespace

bool SdlRenderBackend::savePng(const std::string& path) {
  // A frame whose bars show the backdrop is taken whole, bars and all.
  const bool whole = impl_->windowDrawn;
  const PixelRect game = viewport();
  const PixelRect area = whole ? PixelRect{0, 0, impl_->output.x, impl_->output.y} : game;
  if (whole) SDL_RenderSetViewport(impl_->renderer, nullptr);
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, area.width, area.height, 24, SDL_PIXELFORMAT_RGB24);
  bool ok = shot != nullptr;
  // A null rectangle reads exactly the pixels of the viewport set.
  ok = ok && SDL_RenderReadPixels(impl_->renderer, nullptr, SDL_PIXELFORMAT_RGB24, shot->pixels, shot->pitch) == 0;
  MemoryStream png;
  SDL_RWops* stream = ok ? openMemoryStream(png) : nullptr;
  ok = stream && IMG_SavePNG_RW(shot, stream, 1) == 0 && !png.bytes.empty();
  std::string error = ok ? "" : SDL_GetError();
  if (shot) SDL_FreeSurface(shot);
  if (whole) {
    const SDL_Rect rect{game.x, game.y, game.width, game.height};
    SDL_RenderSetViewport(impl_->renderer, &rect);
  }
  // Written whole or not at all: a full disk leaves no cut-short picture behind.
  ok = ok && AtomicFile::write(path, png.bytes, &error);
  if (!ok) Log::error("cannot write screenshot " + path + ": " + error);
  return ok;
}

}  // namespace engine
