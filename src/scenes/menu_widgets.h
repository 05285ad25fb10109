#pragma once
// The menu's look: its palette (the play screen's HUD colours) and the pieces its screens
// are made of: blob faces, cards, full-screen pages with a title and a back button.

#include <array>
#include <functional>
#include <string>

#include "engine/core/math.h"
#include "play/blob_types.h"
#include "scenes/ui_factory.h"

namespace engine {
class Button;
class Image;
class SceneObject;
}  // namespace engine

namespace blobfall::menu {

using engine::Color;

inline constexpr Color kInk{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color kMuted{0.78f, 0.83f, 1.0f, 1.0f};
inline constexpr Color kGold{1.0f, 0.82f, 0.25f, 1.0f};
inline constexpr Color kNight{0.09f, 0.1f, 0.19f, 1.0f};
inline constexpr Color kBand{0.04f, 0.05f, 0.1f, 0.55f};
inline constexpr Color kPanel{0.1f, 0.11f, 0.22f, 0.96f};
inline constexpr Color kRim{0.32f, 0.36f, 0.62f, 0.9f};
inline constexpr Color kDim{0.02f, 0.02f, 0.08f, 0.8f};
inline constexpr Color kButton{0.24f, 0.28f, 0.52f, 1.0f};
inline constexpr Color kGo{0.24f, 0.74f, 0.42f, 1.0f};
inline constexpr Color kDanger{0.9f, 0.3f, 0.36f, 1.0f};
/// The blob colours by type, as the game draws its blobs.
inline constexpr std::array<Color, kBlobTypeCount> kBlobColours = blobColours();

/// A blob's face filling `place`: body, shine and two eyes looking towards `gaze`
/// (each axis −1..1, y down).
engine::SceneObject& blobFace(UiFactory& ui, const std::string& name, engine::SceneObject* parent, const UiPlace& place,
                              Color colour, engine::Vec2 gaze = {});

/// A rounded panel with a lighter rim.
engine::SceneObject& card(UiFactory& ui, const std::string& name, engine::SceneObject* parent, const UiPlace& place,
                          Color fill = kPanel, float radius = 56.0f);

/// A window over a screen: `backdrop`, a dimmed image over the whole canvas that catches the
/// fingers meant for what lies beneath, and on it a card of `cardSize` in the middle. Shown as
/// made; the caller hides it when its parts are in place.
struct MenuWindow {
  engine::SceneObject* backdrop = nullptr;
  engine::SceneObject* card = nullptr;
};
MenuWindow dimmedCard(UiFactory& ui, const std::string& name, engine::SceneObject& parent, engine::Vec2 cardSize);

/// A gold coin: a disc with a star on it.
void coinIcon(UiFactory& ui, engine::SceneObject* parent, const UiPlace& place);

/// A full-screen page: `title` at the top and a round back button on its left.
struct Page {
  engine::SceneObject* root = nullptr;
  engine::Button* back = nullptr;
};
Page page(UiFactory& ui, const std::string& name, const std::string& title, std::function<void()> onBack);

/// A hidden gold note that, each time it is shown, fades in, stays a while and goes.
engine::Text& fadingNote(UiFactory& ui, const std::string& name, engine::SceneObject* parent, const UiPlace& place);

}  // namespace blobfall::menu
